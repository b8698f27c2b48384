/*
 * Translates between messages and single text lines, and cuts the incoming byte stream into such
 * lines. Outgoing text is escaped before the newline is added; incoming bytes pass through
 * HostLineReader first, and its lines then go to a decoder, which checks the field count, the
 * keyword, any names and the escapes in that order. Decoders report failure through an empty
 * result and an error text.
 */
#include "engine/platform/HostChannelProtocol.h"

namespace engine {
namespace host_protocol {
namespace {

constexpr std::size_t kMaxNameBytes = 64;

bool IsName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameBytes) return false;
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

// Splits at tabs into exactly `n` fields.
bool SplitFields(std::string_view line, std::size_t n, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t start = 0;
  // Takes the first n - 1 fields, each of which must end in a tab. Empty fields are allowed, so
  // "call\tHero\tJump\t" with n = 4 gives an empty text.
  while (fields.size() + 1 < n) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) return false;
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  const std::string_view last = line.substr(start);
  // A further tab means too many fields, since a tab inside a text has to arrive escaped.
  if (last.find('\t') != std::string_view::npos) return false;
  fields.push_back(last);
  return true;
}

}  // namespace

// The backslash itself is doubled; otherwise a text holding a backslash followed by n would come
// back from Unescape as a newline.
std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // Steps on to the escaped character. A backslash at the very end has none, so the whole text
    // is refused.
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

std::string EncodeInvoke(std::string_view message) { return "invoke\t" + Escape(message) + "\n"; }

std::string EncodeCall(const HostCall& call) {
  // Object and method go out unescaped, so the caller must pass plain names; a tab in one would
  // shift the fields.
  return "call\t" + call.object + "\t" + call.method + "\t" + Escape(call.text) + "\n";
}

std::optional<std::string> DecodeInvoke(std::string_view line, std::string& error) {
  std::vector<std::string_view> fields;
  if (!SplitFields(line, 2, fields) || fields[0] != "invoke") {
    error = "not an invoke line";
    return std::nullopt;
  }
  std::optional<std::string> text = Unescape(fields[1]);
  if (!text) error = "bad escape in the text";
  return text;
}

std::optional<HostCall> DecodeCall(std::string_view line, std::string& error) {
  std::vector<std::string_view> fields;
  if (!SplitFields(line, 4, fields) || fields[0] != "call") {
    error = "not a call line";
    return std::nullopt;
  }
  if (!IsName(fields[1]) || !IsName(fields[2])) {
    error = "object and method must be plain names";
    return std::nullopt;
  }
  std::optional<std::string> text = Unescape(fields[3]);
  if (!text) {
    error = "bad escape in the text";
    return std::nullopt;
  }
  // The fields are views into `line`, so they are copied for the result to outlive it.
  return HostCall{std::string(fields[1]), std::string(fields[2]), std::move(*text)};
}

}  // namespace host_protocol

// An unfinished line waits in partial_ for the next call, so a line may arrive in any number of
// pieces.
void HostLineReader::Feed(std::string_view bytes, std::vector<std::string>& lines) {
  while (!bytes.empty()) {
    const std::size_t feed = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, feed);
    // One byte past the limit is held: it may be the CR of a CR LF ending.
    if (!skipping_) {
      // With a limit of 4096, up to 4097 bytes are held. Beyond that the line is counted once
      // here, and skipping_ discards the remainder up to its newline.
      if (partial_.size() + piece.size() > host_protocol::kMaxLineBytes + 1) {
        partial_.clear();
        skipping_ = true;
        ++dropped_;
      } else {
        partial_.append(piece);
      }
    }
    if (feed == std::string_view::npos) return;
    if (!skipping_) {
      // Hosts on some systems end their lines with CR LF; the CR is part of
      // the ending, never of the last field.
      if (!partial_.empty() && partial_.back() == '\r') partial_.pop_back();
      // 4097 bytes ending in CR are now 4096 and pass; 4097 without a CR are dropped here.
      if (partial_.size() > host_protocol::kMaxLineBytes) {
        ++dropped_;
      } else {
        lines.push_back(std::move(partial_));
      }
    }
    // partial_ may have been moved from, so it is cleared before it collects the next line.
    partial_.clear();
    skipping_ = false;
    bytes.remove_prefix(feed + 1);
  }
}

int HostLineReader::TakeDroppedCount() {
  const int n = dropped_;
  dropped_ = 0;
  return n;
}

}  // namespace engine
