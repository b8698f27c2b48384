/*
 * Converts text from data files to values and finds line numbers for messages. The three parsers
 * trim blanks, accept a text only as a whole, and write to the caller's variable only on success,
 * so a default survives a failed parse.
 */
#include "game/progress/XmlText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace game {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The casts matter: tolower is undefined for negative char values other than EOF.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::string_view TrimXmlBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  // All blank; substr would throw with npos as its start.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool ParseXmlInt(std::string_view text, int& value) {
  text = TrimXmlBlanks(text);
  // from_chars takes no leading '+', which writers of numbers do use.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int parsed = 0;
  // "+7" has lost its sign by now and gives 7; "+-7" keeps the plus and is refused.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The end check refuses trailing characters, as in "12px" or "2.5"; the error code covers
  // numbers outside the int range.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  value = parsed;
  return true;
}

bool ParseXmlFloat(std::string_view text, float& value) {
  text = TrimXmlBlanks(text);
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  float parsed = 0.0f;
  // from_chars ignores the locale, so the decimal mark is always a point.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  value = parsed;
  return true;
}

bool ParseXmlBool(std::string_view text, bool& value) {
  text = TrimXmlBlanks(text);
  if (EqualsIgnoringCase(text, "true")) {
    value = true;
  } else if (EqualsIgnoringCase(text, "false")) {
    value = false;
  } else {
    return false;
  }
  return true;
}

int LineAt(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

}  // namespace game
