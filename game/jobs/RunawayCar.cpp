/*
 * Picks a random way point and sends a spawned car off from it; a caller places the car at the
 * picked point before launching it.
 */
#include "game/jobs/RunawayCar.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicles/SimpleCarAIDriver.h"
#include "engine/vehicles/VehicleController.h"
#include "game/world/CarWayPoint.h"

namespace game {

CarWayPoint* PickRunawayStart() {
  const std::vector<CarWayPoint*> points = engine::FindObjectsOfType<CarWayPoint>();
  if (points.empty()) return nullptr;
  // The upper bound is left out: with 4 points Range(0, 3) gives 0 to 2.
  return points[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(points.size()) - 1))];
}

void LaunchRunawayCar(engine::GameObject& car, CarWayPoint& start) {
  // Empty references are skipped; with no live successor the car keeps its rotation.
  for (const auto& next : start.list_otm) {
    if (const CarWayPoint* first = next.Get()) {
      car.transform().LookAt(first->transform().position());
      break;
    }
  }
  if (auto* controller = car.GetComponent<engine::VehicleController>()) controller->AIController = true;
  if (auto* driver = car.GetComponent<engine::SimpleCarAIDriver>()) {
    driver->SetEnabled(true);
    driver->SetTarget(&start.gameObject());
  }
  // forward() is read after LookAt, so the push follows the new heading.
  if (auto* body = car.GetComponent<engine::Rigidbody>()) body->SetVelocity(car.transform().forward() * 10.0f);
}

}  // namespace game
