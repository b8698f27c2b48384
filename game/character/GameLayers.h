#pragma once

namespace game {

// The game's own object layers, beside the engine's built-in ones.
inline constexpr int kRagdollLayer = 8;  // the limbs of a fallen body
inline constexpr int kFireLayer = 9;     // burning areas

// Names the layers and sets which of them meet, for every world made from
// now on, as a project's physics settings do. Safe to call again.
void DefineGameLayers();

}  // namespace game
