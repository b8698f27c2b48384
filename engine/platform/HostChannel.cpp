/*
 * Owns the process's single host channel and turns an address text into the matching kind of
 * channel. Current() creates it lazily from the environment, while Install() replaces it and so
 * destroys the previous one; references obtained before that are then dangling.
 */
#include "engine/platform/HostChannel.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/HostChannelLog.h"
#include "engine/platform/HostChannelNoHost.h"
#include "engine/platform/HostChannelSocket.h"

namespace engine {
namespace {

std::unique_ptr<HostChannel>& Slot() {
  static std::unique_ptr<HostChannel> channel;
  return channel;
}

}  // namespace

HostChannel& HostChannel::Current() {
  std::unique_ptr<HostChannel>& slot = Slot();
  if (!slot) {
    const char* env = std::getenv("HEROCITY_HOST");
    slot = Create(env != nullptr ? env : "none");
  }
  return *slot;
}

void HostChannel::Install(std::unique_ptr<HostChannel> channel) {
  // Null becomes a no-host channel, so the slot is never empty after this call and Current() will
  // not consult the environment.
  Slot() = channel ? std::move(channel) : std::make_unique<HostChannelNoHost>();
}

std::unique_ptr<HostChannel> HostChannel::Create(std::string_view address) {
  if (address.empty() || address == "none") return std::make_unique<HostChannelNoHost>();
  if (address == "log") return std::make_unique<HostChannelLog>();
  constexpr std::string_view kUnix = "unix:";
  if (address.substr(0, kUnix.size()) == kUnix) {
    // "unix:/tmp/h" connects to "/tmp/h". A null result has already been logged by Connect.
    if (auto socket = HostChannelSocket::Connect(std::string(address.substr(kUnix.size())))) return socket;
    return std::make_unique<HostChannelNoHost>();
  }
  Log::Error("[Host] unknown host channel '" + std::string(address) +
             "' (use none, log or unix:PATH); running without a host");
  return std::make_unique<HostChannelNoHost>();
}

}  // namespace engine
