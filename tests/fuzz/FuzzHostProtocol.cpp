// Bytes a host process sends: cut into lines (in two feeds, split at an
// input-chosen point), each line decoded as a call and as an invoke.

#include <string>
#include <vector>

#include "engine/platform/HostChannelProtocol.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// An encoded message without its line feed, as the line reader hands it on.
std::string_view WithoutFeed(const std::string& encoded) {
  return std::string_view(encoded).substr(0, encoded.size() - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::AsText(data, size);
  const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
  engine::HostLineReader reader;
  std::vector<std::string> lines;
  reader.Feed(bytes.substr(0, split), lines);
  reader.Feed(bytes.substr(split), lines);
  (void)reader.TakeDroppedCount();
  std::string error;
  for (const std::string& line : lines) {
    if (line.size() > engine::host_protocol::kMaxLineBytes) __builtin_trap();
    if (const auto call = engine::host_protocol::DecodeCall(line, error)) {
      // What decodes must encode back to a line that decodes the same.
      const std::string encoded = engine::host_protocol::EncodeCall(*call);
      const auto again = engine::host_protocol::DecodeCall(WithoutFeed(encoded), error);
      if (!again || again->object != call->object || again->method != call->method || again->text != call->text) {
        __builtin_trap();
      }
    }
    if (const auto message = engine::host_protocol::DecodeInvoke(line, error)) {
      const std::string encoded = engine::host_protocol::EncodeInvoke(*message);
      const auto again = engine::host_protocol::DecodeInvoke(WithoutFeed(encoded), error);
      if (!again || *again != *message) __builtin_trap();
    }
    if (const auto text = engine::host_protocol::Unescape(line)) {
      if (engine::host_protocol::Unescape(engine::host_protocol::Escape(*text)) != *text) __builtin_trap();
    }
  }
  return 0;
}
