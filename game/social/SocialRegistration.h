#pragma once

namespace game {

// The social network's components, and the main menu's VK button opening
// the VK window.
void RegisterSocial();

}  // namespace game
