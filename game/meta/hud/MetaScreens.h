#pragma once

#include <string_view>

namespace game {

// The screens the HUD and the console open by name: "character",
// "profile", "shop", "cards" and "board". False for another name, or when
// the screen cannot open (the shop switched off, a template missing).
bool OpenMetaScreen(std::string_view name);

// The names, for usage lines.
inline constexpr const char* kMetaScreenNames = "character|profile|shop|cards|board";

}  // namespace game
