/*
 * On each physics step, searches a small sphere around the player for a car he may take and passes
 * the result, null included, to the car button. The button is looked up when first needed and then
 * kept.
 */
#include "game/world/CarDetecting.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicles/VehicleController.h"
#include "game/world/CarEnterBtn.h"
#include "game/world/UntakeableCar.h"

namespace game {

void CarDetecting::Start() { Button(); }

// While the reference is empty each call tries again, so a button that appears after Start is
// still found. It is told the player's root at that moment.
CarEnterBtn* CarDetecting::Button() {
  if (!carButton) {
    carButton = CarEnterBtn::inst();
    if (CarEnterBtn* button = carButton.Get()) button->SetPlayer(&transform().root().gameObject());
  }
  return carButton.Get();
}

engine::GameObject* CarDetecting::FindCar() {
  engine::Physics::OverlapSphere(transform().position(), kReach, nearby_);
  for (engine::Collider* collider : nearby_) {
    if (collider->GetComponentInParent<engine::VehicleController>() == nullptr) continue;
    engine::GameObject& root = collider->transform().root().gameObject();
    // The mark counts only on the root object, not on a child.
    if (root.GetComponent<UntakeableCar>() != nullptr) continue;
    const auto* body = collider->GetComponentInParent<engine::Rigidbody>();
    // Exactly 1 m/s is already too fast; a car without a body counts as standing.
    if (body != nullptr && glm::length(body->velocity()) >= kStandingSpeed) continue;
    return &root;
  }
  return nullptr;
}

void CarDetecting::FixedUpdate() {
  CarEnterBtn* button = Button();
  if (button == nullptr) return;
  button->Offer(FindCar());
}

}  // namespace game
