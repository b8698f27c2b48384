#pragma once

namespace game {

// Registers XLocalize, FontsManager and LocaLabel for content files and the
// console commands `lang [NAME]` and `loc KEY`, once.
void RegisterGameLanguages();

}  // namespace game
