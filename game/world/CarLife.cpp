/*
 * Takes damage from collisions and other callers, and once the car's life is gone runs the
 * countdown to its end. SetDamage sets `pozhar` when `lifes` reaches zero, and until then Update
 * does nothing. After that Update counts `destroy_time` down, has the player put out through the
 * car button, and calls Explode, which removes the whole object.
 */
#include "game/world/CarLife.h"

#include <glm/geometric.hpp>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/vehicles/SimpleCarAIDriver.h"
#include "engine/vehicles/VehicleController.h"
#include "game/world/CarEnterBtn.h"
#include "game/world/CarUserControl.h"

namespace game {

void CarLife::Fields(engine::FieldVisitor& v) {
  v("vzriv", vzriv);
  v("sparks", sparks);
  v("pozhar", pozhar);
  v("fire", fire);
  v("lifes", lifes);
  v("destroy_time", destroy_time);
}

void CarLife::Awake() {
  // A fire object that is already set is left as it is, shown or hidden. Otherwise the particle
  // effect found below the car is used, and hidden unless the car is burning already.
  if (fire) return;
  if (auto* effect = gameObject().GetComponentInChildren<engine::ParticleEffect>(true)) fire = &effect->gameObject();
  if (engine::GameObject* flames = fire.Get(); flames != nullptr && !pozhar) flames->SetActive(false);
}

void CarLife::SetDamage(float v) {
  lifes -= v;
  // Exactly zero already burns. Further hits lower the life below zero but do not restart the
  // countdown.
  if (lifes > 0.0f) return;
  pozhar = true;
  if (engine::GameObject* flames = fire.Get()) flames->SetActive(true);
}

// True only when a working AI driver was really switched off, so a second call returns false.
bool CarLife::StopAIDriver() {
  auto* driver = GetComponent<engine::SimpleCarAIDriver>();
  auto* controller = GetComponent<engine::VehicleController>();
  if (driver == nullptr || !driver->enabled() || controller == nullptr || !controller->AIController) return false;
  driver->SetEnabled(false);
  controller->AIController = false;
  controller->ClearInputs();
  return true;
}

float CarLife::CollisionDamage(const engine::Collision& collision) {
  // Both cases read the same closing velocity: against a static obstacle
  // it is the car's own.
  const float closing = glm::length(collision.relativeVelocity);
  const engine::Collider* other =
      collision.contacts.empty() ? collision.collider : collision.contacts.front().otherCollider;
  const engine::Rigidbody* body = other != nullptr ? other->attachedRigidbody() : collision.rigidbody;
  // A 1500 kg body met at 10 m/s does 10 * 1500 / 1000 = 15 damage; a wall at the same speed does
  // 5.
  if (body != nullptr) return closing * body->mass() / 1000.0f;
  return closing * 0.5f;
}

void CarLife::OnCollisionEnter(const engine::Collision& collision) {
  const float damage = CollisionDamage(collision);
  SetDamage(damage);
  // The position of the flash comes from the first contact, so a hit without contacts throws no
  // sparks.
  if (damage <= kSparksDamage || !sparks || collision.contacts.empty()) return;
  engine::GameObject* prototype = sparks.Prototype();
  if (prototype == nullptr) return;
  engine::GameObject* flash = sparks.Instantiate(collision.contacts.front().point, prototype->transform().rotation());
  if (flash != nullptr) engine::Destroy(flash, kSparksLifeTime);
}

void CarLife::Update() {
  if (!pozhar) return;
  destroy_time -= engine::Time::deltaTime();
  // Must come before the explosion: one long frame can take the time from 1.2 to below zero, and
  // the driver still has to get out first.
  if (destroy_time < kEjectTime) EjectDriver();
  if (destroy_time < 0.0f) Explode();
}

// Only the player's own car has its input switched on, and getting out
// switches it off: the driver is put out once and never put back in.
void CarLife::EjectDriver() {
  auto* input = GetComponent<CarUserControl>();
  CarEnterBtn* button = CarEnterBtn::inst();
  if (input == nullptr || !input->enabled() || button == nullptr || button->GetTargetCar() != &gameObject()) return;
  button->OnClick();
}

void CarLife::Explode() {
  // Cleared first, so another Update could not set off a second blast.
  pozhar = false;
  if (vzriv) {
    const engine::Transform& t = transform();
    if (engine::GameObject* blast = vzriv.Instantiate(t.position(), t.rotation()))
      engine::Destroy(blast, kExplosionLifeTime);
  }
  engine::Destroy(&gameObject());
}

}  // namespace game
