/*
 * Runs a gun that is driven by its holder's animation. Each frame Update copies the animator's
 * "KickHand" flag into the on state, advances the timer and, once the interval has passed, takes a
 * cartridge, shows the shot and casts it. Derived guns change the stock, the idle timing or Shoot,
 * while Bullet does the ray and its impact for those that fire bullets.
 */
#include "game/combat/GunController.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/ShotImpact.h"
#include "game/progress/CharParameters.h"

namespace game {

namespace {
constexpr float kRayLength = 100.0f;
constexpr float kBulletDamage = 50.0f;
}  // namespace

void GunController::Fields(engine::FieldVisitor& v) {
  v("fire", fire);
  v("sparks", sparks);
  v("blood", blood);
}

void GunController::Start() {
  animator_ = transform().root().gameObject().GetComponent<engine::Animator>();
  audio_ = GetComponent<engine::AudioSource>();
}

void GunController::Switch(bool on) {
  // On and Off run only on a change, so overrides may do one-off work in them.
  if (on == is_on) return;
  if (on) {
    On();
  } else {
    Off();
  }
}

void GunController::FireOff() {
  if (engine::GameObject* flash = fire.Get()) flash->SetActive(false);
}

bool GunController::TakeCartridge() {
  CharParameters* params = CharParameters::inst();
  if (params == nullptr) return false;
  int& stock = Counter(*params);
  if (stock <= 0) return false;
  --stock;
  return true;
}

void GunController::Update() {
  const engine::Animator* animator = animator_.Get();
  Switch(animator != nullptr && animator->GetBool("KickHand"));
  // A gun that counts while idle has usually passed its interval already when the flag rises, so
  // it fires in that same frame.
  if (is_on || CountsWhileIdle()) t1 += engine::Time::deltaTime();
  if (!is_on || t1 <= intr_) return;
  // Reset before the stock is asked, so an empty gun tries again only after another interval.
  t1 = 0.0f;
  if (!TakeCartridge()) return;
  shot::ShowShot(*this, audio_.Get(), fire.Get(), [this] { FireOff(); });
  const engine::Vector3 direction = -transform().right();
  engine::Vector3 origin = transform().position();
  // Ahead of a running or flying holder, so that he never shoots himself.
  if (const auto* body = transform().root().gameObject().GetComponent<engine::Rigidbody>()) {
    // A holder moving at 5 units per second starts the ray 1 + 5 / 5 = 2 units ahead.
    origin += direction * (1.0f + glm::length(body->velocity()) / 5.0f);
  }
  Shoot(origin, direction);
}

void GunController::Shoot(const engine::Vector3& origin, const engine::Vector3& direction) {
  Bullet(origin, direction, kBulletDamage, true);
}

void GunController::Bullet(const engine::Vector3& origin, const engine::Vector3& direction, float damage, bool logHit) {
  const engine::RaycastHit* hit = shot::FirstHit(origin, direction, kRayLength, transform().root(), hits_);
  if (hit == nullptr) return;
  // Normalised for the push only, so a slanted pellet pushes as hard as a straight one.
  const engine::Vector3 push = glm::normalize(direction) * shot::kBulletForce;
  if (shot::Impact(*hit, damage, 1.0f, push, blood, sparks) && logHit) engine::Log::Info("Udar");
}

}  // namespace game
