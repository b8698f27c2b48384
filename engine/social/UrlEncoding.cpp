/*
 * Percent-encodes text byte by byte, so a multi-byte UTF-8 character becomes several escapes.
 * UrlEncode also escapes the separators, while EncodeQueryText leaves the structure of a built
 * query alone.
 */
#include "engine/social/UrlEncoding.h"

namespace engine {
namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

bool IsHex(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

void AppendEscape(std::string& out, unsigned char c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += '%';
  // The high four bits pick the first digit and the low four the second: a space, 0x20, becomes
  // "%20".
  out += kDigits[c >> 4];
  out += kDigits[c & 0x0F];
}

}  // namespace

std::string UrlEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out += ch;
    } else {
      AppendEscape(out, c);
    }
  }
  return out;
}

std::string EncodeQueryText(std::string_view query) {
  std::string out;
  out.reserve(query.size());
  for (std::size_t i = 0; i < query.size(); ++i) {
    const auto c = static_cast<unsigned char>(query[i]);
    // A '%' counts as an escape only with two hex digits after it: "%41" stays as it is, while
    // "100%" becomes "100%25".
    const bool escape = c == '%' && i + 2 < query.size() && IsHex(static_cast<unsigned char>(query[i + 1])) &&
                        IsHex(static_cast<unsigned char>(query[i + 2]));
    if (IsUnreserved(c) || c == '&' || c == '=' || c == ',' || escape) {
      out += query[i];
    } else {
      AppendEscape(out, c);
    }
  }
  return out;
}

}  // namespace engine
