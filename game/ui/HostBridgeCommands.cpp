/*
 * Adds console commands that exercise the host bridge in both directions without a real host
 * event. Sending goes out through SendMsgAndroidUtil, while receiving builds a HostCall addressed
 * to the bridge object and passes it to the delivery code.
 */
#include "game/ui/HostBridgeCommands.h"

#include "engine/core/Console.h"
#include "engine/platform/HostChannel.h"
#include "engine/platform/HostChannelDelivery.h"
#include "game/ui/SendMsgAndroidUtil.h"

namespace game {
namespace {

// The words after the first one, as typed.
std::string AfterFirstWord(std::string_view rest) {
  const std::size_t space = rest.find(' ');
  if (space == std::string_view::npos) return {};
  // Skips the run of spaces after the method but keeps later ones: for "CustomReward  a m5" the
  // space is at 12, the text starts at 14 and the result is "a m5". A method with nothing after it
  // gives an empty text.
  const std::size_t start = rest.find_first_not_of(' ', space);
  return start == std::string_view::npos ? std::string() : std::string(rest.substr(start));
}

}  // namespace

void RegisterHostBridgeCommands() {
  engine::Console::Register(
      "host", "", [](const engine::ConsoleArgs&) { return "host: " + engine::HostChannel::Current().Describe(); });
  engine::Console::Register("host send", "TEXT", [](const engine::ConsoleArgs& a) -> std::string {
    if (a.rest.empty()) throw engine::ConsoleError("usage: host send TEXT");
    SendMsgAndroidUtil& bridge = SendMsgAndroidUtil::Instance();
    // Send drops the message silently when there is no host, so the command checks first in order
    // to report it.
    if (SendMsgAndroidUtil::javaObj() == nullptr) return "dropped (no host): " + a.rest;
    bridge.Send(a.rest);
    return "sent " + a.rest;
  });
  engine::Console::Register("host receive", "METHOD TEXT", [](const engine::ConsoleArgs& a) -> std::string {
    if (a.size() < 1) throw engine::ConsoleError("usage: host receive METHOD TEXT");
    // Called for its effect: it creates the bridge object and its receiver if none is alive, so
    // the call below has a target.
    SendMsgAndroidUtil::Instance();
    const engine::HostCall call{SendMsgAndroidUtil::kObjectName, a.words[0], AfterFirstWord(a.rest)};
    if (!engine::HostCallDelivery::Deliver(call)) {
      throw engine::ConsoleError(std::string(SendMsgAndroidUtil::kObjectName) + " has no method '" + call.method + "'");
    }
    return "delivered " + call.method + " '" + call.text + "'";
  });
}

}  // namespace game
