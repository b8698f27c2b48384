#pragma once

#include <cstddef>
#include <string_view>

namespace game {

// The value readers shared by the data-file loaders. Each parses the whole
// text or fails (returns false, value untouched): "12abc" is no integer.
bool ParseXmlInt(std::string_view text, int& value);
bool ParseXmlFloat(std::string_view text, float& value);
// "true" or "false" in any letter case.
bool ParseXmlBool(std::string_view text, bool& value);

std::string_view TrimXmlBlanks(std::string_view text);
// 1-based line of a byte offset, for error messages.
int LineAt(std::string_view text, std::size_t offset);

}  // namespace game
