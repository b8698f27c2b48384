#pragma once

#include <cstdint>

namespace game {

// The weapon kinds everywhere in the game; the animation parameter
// "WeaponID" carries the number.
enum class WeaponID : std::int32_t { noWeapon = 0, knife, pistol, automatic, shotgun, rocketgun, molotov };
constexpr int EnumCount(WeaponID) { return 7; }

}  // namespace game
