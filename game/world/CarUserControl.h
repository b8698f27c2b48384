#pragma once

#include "engine/core/Component.h"

namespace game {

// The player's driving controls on a car; enabled while the player drives
// it. The driving itself comes with the cars' own issue.
class CarUserControl : public engine::Component {};

}  // namespace game
