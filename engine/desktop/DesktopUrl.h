#pragma once

#include <string>
#include <string_view>

namespace engine {

// Whether the desktop may open this: only http and https addresses without
// control characters, so a URL from game data can never start a local
// program or open a file.
bool IsWebUrl(std::string_view url);
// Device's URL opener for the window build: hands web addresses to the
// desktop's browser and refuses (with an error line) anything else.
void OpenUrlOnDesktop(const std::string& url);

}  // namespace engine
