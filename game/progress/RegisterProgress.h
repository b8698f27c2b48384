#pragma once

namespace game {

// Registers the progress components (CharParameters) and the console
// commands ach load, ach list, ach add ID N, xp add N, gold add N. Once.
void RegisterProgress();

}  // namespace game
