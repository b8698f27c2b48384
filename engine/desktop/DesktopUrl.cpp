/*
 * Hands a URL to the desktop only after checking its scheme and characters.
 */
#include "engine/desktop/DesktopUrl.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {

bool IsWebUrl(std::string_view url) {
  // Eight characters hold the longer prefix; a shorter url is simply copied whole.
  std::string lower(url.substr(0, 8));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const bool web = lower.starts_with("https://") ? url.size() > 8 : lower.starts_with("http://") && url.size() > 7;
  // Below 0x21 also covers the space.
  return web && std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x21 || c == 0x7f; });
}

void OpenUrlOnDesktop(const std::string& url) {
  if (!IsWebUrl(url)) {
    Log::Error("not opening '" + url + "': only http and https addresses go to the browser");
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) Log::Warning(std::string("cannot open the browser: ") + SDL_GetError());
}

}  // namespace engine
