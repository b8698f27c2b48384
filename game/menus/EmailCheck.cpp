#include "game/menus/EmailCheck.h"

#include <idn2.h>

#include <algorithm>
#include <memory>
#include <string>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace game {
namespace {

// Local part: a quoted string, or a dot-atom that starts with a letter or
// digit, never has two dots in a row and ends in a letter or digit. Domain:
// an address literal in square brackets, or dotted labels ending in a label
// of 2 to 24 letters, digits and hyphens that starts and ends with a letter
// or digit. The conditionals look ahead at the first character of each part.
constexpr const char* kPattern =
    R"re(^(?(?=")(".+?(?<!\\)"@)|(([0-9a-z]((\.(?!\.))|[-!#$%&'*+/=?^`{}|~\w])*)(?<=[0-9a-z])@)))re"
    R"re((?(?=\[)(\[(\d{1,3}\.){3}\d{1,3}\])|(([0-9a-z][-\w]*[0-9a-z]*\.)+[a-z0-9][\-a-z0-9]{0,22}[a-z0-9]))$)re";

struct CodeDeleter {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

const pcre2_code* Pattern() {
  static const std::unique_ptr<pcre2_code, CodeDeleter> code = [] {
    int error = 0;
    PCRE2_SIZE offset = 0;
    return std::unique_ptr<pcre2_code, CodeDeleter>(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kPattern),
                                                                  PCRE2_ZERO_TERMINATED, PCRE2_CASELESS | PCRE2_UTF,
                                                                  &error, &offset, nullptr));
  }();
  return code.get();
}

// The domain's ASCII form. An all-ASCII domain is its own form (an address
// literal in brackets too); only international names go through IDNA.
bool ToAsciiDomain(std::string_view domain, std::string& ascii) {
  const bool plain = std::all_of(domain.begin(), domain.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (plain) {
    ascii.assign(domain);
    return true;
  }
  char* converted = nullptr;
  const std::string input(domain);
  if (idn2_to_ascii_8z(input.c_str(), &converted, IDN2_NFC_INPUT | IDN2_NONTRANSITIONAL) != IDN2_OK) return false;
  ascii = converted;
  idn2_free(converted);
  return true;
}

}  // namespace

bool IsValidEmail(std::string_view text) {
  if (text.empty()) return false;
  const std::size_t at = text.find('@');
  std::string address(text);
  if (at != std::string_view::npos) {
    std::string domain;
    if (!ToAsciiDomain(text.substr(at + 1), domain)) return false;
    address = std::string(text.substr(0, at + 1)) + domain;
  }
  const pcre2_code* pattern = Pattern();
  if (pattern == nullptr) return false;
  const std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(pcre2_match_data_create_from_pattern(pattern, nullptr));
  if (data == nullptr) return false;
  const int result = pcre2_match(pattern, reinterpret_cast<PCRE2_SPTR>(address.data()), address.size(), 0, 0,
                                 data.get(), nullptr);
  return result > 0;
}

}  // namespace game
