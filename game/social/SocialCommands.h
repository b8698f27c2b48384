#pragma once

namespace game {

// Console commands of the VK window: "vk", "vk show", "vk login", "vk close".
void RegisterSocialCommands();

}  // namespace game
