#pragma once

#include <array>
#include <string>
#include <string_view>

namespace game {

// The nine languages of the game. A language's position in langMap picks
// its column in the text table (English in column 1 … Japanese in 9).
class Languages {
public:
  static constexpr std::array<std::string_view, 9> langMap = {"English", "Russian",    "Spanish", "Chinese", "German",
                                                              "French",  "Portuguese", "Italian", "Japanese"};

  // Chooses the language: the player's saved choice, else the settings'
  // language if it is one of the nine, else the device's, else English.
  static void Init();
  // Sets the language by name and re-reads the table (the console's `lang`).
  // False for a name outside the nine.
  static bool Set(std::string_view name);
  // Sets the language and saves it as the player's choice (the settings).
  static bool Choose(std::string_view name);
  // Exact, case-sensitive.
  static bool CheckLanguage(std::string_view lang);
  // The position in langMap, or -1.
  static int IndexOf(std::string_view lang);
};

}  // namespace game
