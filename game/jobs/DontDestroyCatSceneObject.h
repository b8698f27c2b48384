#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks a child of a cut-scene that stays in the world once the cut-scene
// ends (the goal of the next story step, a car to get into ...).
class DontDestroyCatSceneObject : public engine::Component {};

}  // namespace game
