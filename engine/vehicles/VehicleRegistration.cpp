/*
 * Ties each concrete vehicle component class to a string name in the ComponentRegistry, with one
 * Register call per class.
 */
#include "engine/vehicles/VehicleRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/vehicles/CarAIDriver.h"
#include "engine/vehicles/CarCamera.h"
#include "engine/vehicles/CarController.h"
#include "engine/vehicles/CarUserInput.h"
#include "engine/vehicles/Dashboard.h"
#include "engine/vehicles/DrivingButtons.h"
#include "engine/vehicles/SimpleCarAIDriver.h"
#include "engine/vehicles/SimpleCarController.h"
#include "engine/vehicles/VehicleBody.h"

namespace engine {

void RegisterVehicleComponents() {
  // Both packages' controllers rely on this one body component. The shared VehicleController base
  // gets no entry of its own; SimpleCarController, which derives from it, does.
  ComponentRegistry::Register<VehicleBody>("VehicleBody");
  ComponentRegistry::Register<CarController>("CarController");
  ComponentRegistry::Register<CarAIDriver>("CarAIDriver");
  ComponentRegistry::Register<CarUserInput>("CarUserInput");
  ComponentRegistry::Register<CarCamera>("CarCamera");
  ComponentRegistry::Register<DrivingButtons>("DrivingButtons");
  ComponentRegistry::Register<Dashboard>("Dashboard");
  ComponentRegistry::Register<SimpleCarController>("SimpleCarController");
  // The name is passed separately from the type, so renaming a class leaves its registered name
  // unchanged.
  ComponentRegistry::Register<SimpleCarAIDriver>("SimpleCarAIDriver");
}

}  // namespace engine
