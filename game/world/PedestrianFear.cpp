/*
 * Makes a pedestrian run from the nearest fight or gunfire. At each look interval Update asks
 * FindDanger for a place, and Flee hands the AIChar a target on the far side and a running speed.
 * A countdown, renewed by each new fright, later restores the speed noted in Start.
 */
#include "game/world/PedestrianFear.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/ai/AIChar.h"
#include "game/combat/GunController.h"
#include "game/combat/RangedWeapon.h"

namespace game {
namespace {

constexpr float kRunSpeed = 1.0f;  // the brain's move scale when running

bool MuzzleShowing(const engine::Ref<engine::GameObject>& flash) { return flash && flash->activeInHierarchy(); }

// Judged by the muzzle flash being active, not by shots; a GunController must also be switched on.
bool Firing(const engine::GameObject& root) {
  if (const auto* gun = root.GetComponentInChildren<RangedWeapon>()) {
    if (MuzzleShowing(gun->fire)) return true;
  }
  if (const auto* gun = root.GetComponentInChildren<GunController>()) {
    if (gun->is_on && MuzzleShowing(gun->fire)) return true;
  }
  return false;
}

}  // namespace

void PedestrianFear::Fields(engine::FieldVisitor& v) {
  v("fightRadius", fightRadius);
  v("gunfireRadius", gunfireRadius);
  v("fleeDistance", fleeDistance);
  v("panicTime", panicTime);
}

// Spread over the look interval, so a crowd does not look all at once.
void PedestrianFear::Start() {
  sinceLook_ = kLookInterval * engine::Random::value();
  // Noted before any panic, because Flee overwrites the brain's speed.
  if (const AIChar* brain = GetComponent<AIChar>()) calmSpeed_ = brain->speed;
}

bool PedestrianFear::FindDanger(engine::Vector3& where) {
  const engine::Vector3 here = transform().position();
  const engine::GameObject& self = transform().root().gameObject();
  // One query with the larger radius serves both dangers; each is then held to its own radius
  // below.
  const int count = engine::Physics::OverlapSphere(here, std::max(fightRadius, gunfireRadius), nearby_);
  float nearest = std::numeric_limits<float>::infinity();
  const engine::GameObject* previous = nullptr;
  for (int i = 0; i < count; ++i) {
    engine::GameObject& root = nearby_[static_cast<std::size_t>(i)]->transform().root().gameObject();
    // An object with several colliders can turn up more than once. Repeats in a row are skipped
    // here; later ones only cost another test and cannot change the result.
    if (&root == &self || &root == previous) continue;
    previous = &root;
    const float d = glm::distance(root.transform().position(), here);
    // Comes before the component lookups, so that whoever is no nearer than the danger already
    // found costs little.
    if (d >= nearest) continue;
    const AIChar* other = root.GetComponent<AIChar>();
    const bool fighting = other != nullptr && other->Fighting_mode_ai() && d < fightRadius;
    if (fighting || (d < gunfireRadius && Firing(root))) {
      nearest = d;
      where = root.transform().position();
    }
  }
  return nearest < std::numeric_limits<float>::infinity();
}

void PedestrianFear::Update() {
  const float dt = engine::Time::deltaTime();
  // Runs every frame, ahead of the look interval's early return, so panic does not wait for the
  // next look to end.
  if (panicLeft_ > 0.0f) {
    panicLeft_ -= dt;
    if (panicLeft_ <= 0.0f) {
      // Someone who has begun to fight meanwhile keeps the current speed.
      if (AIChar* brain = GetComponent<AIChar>(); brain != nullptr && !brain->Fighting_mode_ai()) {
        brain->speed = calmSpeed_;
      }
    }
  }
  sinceLook_ += dt;
  if (sinceLook_ < kLookInterval) return;
  sinceLook_ = 0.0f;
  engine::Vector3 danger;
  if (FindDanger(danger)) Flee(danger);
}

void PedestrianFear::Flee(const engine::Vector3& danger) {
  AIChar* brain = GetComponent<AIChar>();
  // One who was hit fights back; fear is for the onlookers.
  if (brain == nullptr || brain->Fighting_mode_ai()) return;
  engine::Vector3 away = transform().position() - danger;
  away.y = 0.0f;
  // Standing on the very spot of the danger leaves no direction, and normalizing a zero vector
  // would give NaN; the way the pedestrian faces is used instead.
  if (glm::length(away) < 1e-3f) away = transform().forward();
  brain->SetTarget(transform().position() + glm::normalize(away) * fleeDistance);
  brain->speed = kRunSpeed;
  panicLeft_ = panicTime;
}

}  // namespace game
