/*
 * Keeps up to `limit` AI cars on the roads around the main camera. The work is spread out: a tick
 * tries one way point for a new car and checks one existing car for removal, and two indices carry
 * on from where the last tick stopped. Start collects the way points that Update walks through.
 * Suits judges a point by the view, and AddCar may still turn it down for lack of ground, space or
 * a template.
 */
#include "game/world/CarGenerator.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicles/CarAIDriver.h"
#include "game/world/CarWayPoint.h"
#include "game/world/SpawnRules.h"

namespace game {

void CarGenerator::Fields(engine::FieldVisitor& v) {
  v("limit", limit);
  v("spawnDistance", spawnDistance);
  v("cars", cars);
}

void CarGenerator::Start() {
  otmetki.clear();
  for (CarWayPoint* point : engine::FindObjectsOfType<CarWayPoint>()) {
    otmetki.emplace_back(point);
    // The points' own meshes are not wanted in play; only their positions and links are used.
    if (auto* renderer = point->GetComponent<engine::MeshRenderer>()) engine::Destroy(renderer);
  }
}

bool CarGenerator::Suits(const CarWayPoint& point, const engine::Vector3& eye, const engine::Vector3& forward) const {
  const engine::Vector3 to = point.transform().position() - eye;
  const float d = glm::length(to);
  // Both limits are strict: with a spawnDistance of 100, a point at 50 or at 100 is refused. This
  // also rules out d = 0 before the division below.
  if (!(d > spawnDistance * 0.5f && d < spawnDistance)) return false;
  if (point.list_otm.size() != 1) return false;
  // A cosine of 0.4 allows about 66 degrees to either side of the view direction.
  return glm::dot(to / d, forward) > kAheadCosine;
}

void CarGenerator::Update() {
  tt1 += engine::Time::deltaTime();
  const engine::Camera* camera = engine::Camera::main();
  if (tt1 < tick_time || camera == nullptr) return;
  tt1 = 0.0f;
  const engine::Transform& eye = camera->transform();

  if (static_cast<int>(carsList.size()) < limit && !otmetki.empty()) {
    if (i_otm >= static_cast<int>(otmetki.size())) i_otm = 0;
    CarWayPoint* point = otmetki[static_cast<std::size_t>(i_otm)].Get();
    ++i_otm;
    if (point != nullptr && Suits(*point, eye.position(), eye.forward())) AddCar(*point);
  }

  if (carsList.empty()) return;
  // Checked before use, since removals may have made the list shorter than the index.
  if (i_car >= static_cast<int>(carsList.size())) i_car = 0;
  auto entry = carsList.begin() + i_car;
  // An empty entry is a car destroyed elsewhere, for instance by its own explosion; dropping it
  // frees its place under the limit. Others go beyond 150 for a spawnDistance of 100, so a car
  // placed just inside 100 is not removed at once.
  if (!*entry) {
    carsList.erase(entry);
  } else if (glm::distance((*entry)->transform().position(), eye.position()) > spawnDistance * 1.5f) {
    engine::Destroy(entry->Get());
    carsList.erase(entry);
  }
  ++i_car;
}

void CarGenerator::AddCar(CarWayPoint& point) {
  engine::Vector3 ground;
  if (cars.empty() || !SpawnRules::GroundBelow(point.transform().position(), kGroundRay, ground)) return;
  // The examine index comes round to the same point again long before a
  // car put there has driven off: without this, cars would be stacked
  // into each other at every suitable point.
  if (!SpawnRules::SpaceIsFree(ground, kFreeRadius)) return;
  // Relies on Range leaving out its upper bound, as an index equal to the size would be past the
  // end.
  const engine::TemplateRef& chosen =
      cars[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cars.size())))];
  engine::GameObject* car = chosen.Instantiate(ground, point.transform().rotation());
  if (car == nullptr) return;
  engine::Transform& t = car->transform();
  if (const CarWayPoint* first = point.list_otm.empty() ? nullptr : point.list_otm.front().Get()) {
    // Level, so a lane that climbs does not tip the car onto its tail.
    engine::Vector3 ahead = first->transform().position();
    ahead.y = t.position().y;
    t.LookAt(ahead);
  }
  auto* driver = car->GetComponent<engine::CarAIDriver>();
  // Templates need not bring a driver of their own.
  if (driver == nullptr) driver = car->AddComponent<engine::CarAIDriver>();
  driver->SetEnabled(true);
  driver->limitSpeed = true;
  driver->maxSpeed = kCarMaxSpeed;
  driver->passRadius = 1.0f;
  if (CarWayPoint* next = point.GetNext()) driver->SetTarget(&next->gameObject());
  // The car enters already rolling, along the direction LookAt has just given it.
  if (auto* body = car->GetComponent<engine::Rigidbody>()) body->SetVelocity(t.forward() * kLaunchSpeed);
  carsList.emplace_back(car);
  // Overrides the reset in Update: the timer has to climb from -0.05 to 0.02, so the next tick
  // comes about 0.07 s after a spawn instead of 0.02 s.
  tt1 = -0.05f;
}

}  // namespace game
