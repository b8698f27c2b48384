#pragma once

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

// Whether the collider is the player's: its object or its root carries the
// player's parameters.
bool IsPlayerCollider(const engine::Collider& collider);

// The player's object, or null.
engine::GameObject* PlayerObject();

}  // namespace game
