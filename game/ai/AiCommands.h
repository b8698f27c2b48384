#pragma once

namespace game {

// `fight NAME TARGET`: the fighter NAME attacks the object TARGET.
// `ai NAME`: the brain's mode, target and walking point (fighters and
// protected persons).
void RegisterAiCommands();

}  // namespace game
