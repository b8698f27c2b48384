#pragma once

namespace game {

// The game's own object layers, beside the engine's built-in ones.
inline constexpr int kRagdollLayer = 8;       // the trunk of a fallen body: hips, spine and chest
inline constexpr int kFireLayer = 9;          // burning areas
inline constexpr int kPickupLayer = 10;       // things lying about for the player to take
inline constexpr int kRagdollLimbLayer = 11;  // a fallen body's head, arms and legs
// Both layers of a fallen body, for queries that take it in or leave it out.
inline constexpr unsigned kFallenBodyLayers = (1u << kRagdollLayer) | (1u << kRagdollLimbLayer);

// Names the layers and sets which of them meet, for every world made from
// now on, as a project's physics settings do. Safe to call again.
void DefineGameLayers();

}  // namespace game
