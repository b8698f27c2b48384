#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks the knife model; it has no behaviour of its own.
class KnifeController : public engine::Component {};

// Marks the machine-gun model.
class MachineGunMulazh : public engine::Component {};

}  // namespace game
