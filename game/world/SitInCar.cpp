/*
 * Watches a quest car's distance to its goal and announces the arrival once.
 */
#include "game/world/SitInCar.h"

#include <glm/geometric.hpp>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

void SitInCar::Fields(engine::FieldVisitor& v) { v("nextPoint", nextPoint); }

void SitInCar::Awake() { transform().SetParent(nullptr); }

void SitInCar::Update() {
  const engine::GameObject* point = nextPoint.Get();
  if (point == nullptr) return;
  if (glm::distance(transform().position(), point->transform().position()) >= kArrivalDistance) return;
  // Removes this component, not the car; the next line still uses it, so destruction must be
  // deferred.
  engine::Destroy(this);
  OnArrived.Raise(gameObject());
}

}  // namespace game
