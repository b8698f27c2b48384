#pragma once

#include <string_view>

namespace engine {

// The input layer's key name for an SDL scancode (physical key position,
// so W/A/S/D stay put on any keyboard layout); empty for keys the game has
// no name for.
std::string_view KeyNameForScancode(int scancode);
// "GamepadA", "GamepadDpadUp" ... for an SDL game-controller button.
std::string_view GamepadButtonName(int button);

}  // namespace engine
