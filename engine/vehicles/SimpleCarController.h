#pragma once

#include "engine/vehicles/VehicleController.h"

namespace engine {

// The simpler car package's controller (job cars): its engine always runs
// and it takes its inputs whenever it is enabled; a top speed is all it
// adds to the vehicle's own tuning.
class SimpleCarController final : public VehicleController {};

}  // namespace engine
