#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/HostChannel.h"

namespace engine {

// The line protocol between the game and a host process, one message per
// line, fields separated by tabs, texts escaped (\\ \n \r \t) so that any
// text fits on one line:
//
//   game → host:  invoke<TAB>TEXT
//   host → game:  call<TAB>OBJECT<TAB>METHOD<TAB>TEXT
//
// Object and method names are plain identifiers. Everything the host sends
// is data: a line that does not parse is reported and dropped.
namespace host_protocol {

// Longer lines are dropped whole: a peer cannot make the game buffer more.
inline constexpr std::size_t kMaxLineBytes = 4096;

std::string Escape(std::string_view text);
// None when the text holds an unknown or cut-off escape.
std::optional<std::string> Unescape(std::string_view text);

std::string EncodeInvoke(std::string_view message);
std::string EncodeCall(const HostCall& call);
// The message of an "invoke" line, or none (with `error` set).
std::optional<std::string> DecodeInvoke(std::string_view line, std::string& error);
// The call of a "call" line, or none (with `error` set).
std::optional<HostCall> DecodeCall(std::string_view line, std::string& error);

}  // namespace host_protocol

// Cuts a byte stream into lines of at most kMaxLineBytes. An overlong line
// is skipped up to its end and counted, never split into pieces that could
// each pass for a line.
class HostLineReader {
public:
  // Appends each complete line of `bytes` (without its LF or CR LF ending)
  // to `lines`.
  void Feed(std::string_view bytes, std::vector<std::string>& lines);
  // Overlong lines dropped since the last call.
  int TakeDroppedCount();

private:
  std::string partial_;
  bool skipping_ = false;
  int dropped_ = 0;
};

}  // namespace engine
