#pragma once

namespace engine {

// Registers both car packages' components by name: "VehicleBody",
// "CarController", "CarAIDriver", "CarUserInput", "CarCamera",
// "DrivingButtons", "Dashboard", "SimpleCarController" and
// "SimpleCarAIDriver". Once, after the physics components.
void RegisterVehicleComponents();

}  // namespace engine
