#include <array>

#include "game/social/AppUsers.h"

namespace game {

// The platform's system-language numbers in order, 0 Afrikaans to
// 42 "other". Faroese and Finnish have no locale of the service: "en".
std::string AppUsers::toLocale(int language) {
  static constexpr std::array<const char*, 43> kCodes = {
      "af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "en", "en", "fr",
      "de", "el", "he", "hu", "is", "id", "it", "ja", "ko", "lv", "lt", "nb", "pl", "pt", "ro",
      "ru", "sr", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi", "zh", "zh", "en"};
  if (language < 0 || language >= static_cast<int>(kCodes.size())) return "en";
  return kCodes[static_cast<std::size_t>(language)];
}

}  // namespace game
