#include "game/character/CharLife.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/RagdollEnabler.h"
#include "game/character/ThirdPersonCharacter.h"
#include "game/character/ThirdPersonUserControl.h"
#include "game/progress/CharParameters.h"

namespace game {
namespace {

constexpr float kKnockDownImpact = 5.0f;
constexpr float kCorpseSeconds = 10.0f;

float FullLife() {
  const CharParameters* player = CharParameters::inst();
  return 100.0f * (player ? player->max_health : 1.0f);
}

}  // namespace

void CharLife::Fields(engine::FieldVisitor& v) {
  v("lifes", lifes);
  v("money", money);
  v("maxFireResistance", maxFireResistance);
  v("fireResistance", fireResistance);
}

// Characters live at the top of the scene, whatever spawned them.
void CharLife::Start() { transform().SetParent(nullptr); }

void CharLife::OnEnable() {
  if (!IsPlayer()) OnCharacterEnabled.Raise(*this);
}

bool CharLife::IsPlayer() const {
  const auto* control = GetComponent<ThirdPersonUserControl>();
  return control != nullptr && control->enabled();
}

void CharLife::SetDamage(float v, float knockDownProbability) {
  ThirdPersonCharacter* tpc = GetComponent<ThirdPersonCharacter>();
  if (tpc == nullptr) return;
  // Any handler below may destroy this character; check before going on.
  const engine::Ref<CharLife> self(this);
  if (engine::Random::value() < knockDownProbability) {
    tpc->SetIsStandable(false);
  } else if (auto* animator = GetComponent<engine::Animator>()) {
    animator->SetTrigger("ResivePunch");
  }
  lifes -= v;
  OnHit.Raise();
  if (!self) return;
  if (lifes <= 0.0f) Die(*tpc);
  if (self) OnHealthChanged.Raise(lifes, maxLife_);
}

void CharLife::Die(ThirdPersonCharacter& tpc) {
  tpc.SetIsStandable(false);
  // The player stays where it fell; the end of the game decides between
  // the end and a revive.
  if (IsPlayer()) {
    OnPlayerDied.Raise(*this);
  } else {
    Dismantle(tpc);
  }
}

void CharLife::Revive() { lifes = FullLife(); }

// Destroyed components leave lookups at once, so a second hit in the same
// step finds no controller and the sequence runs once.
void CharLife::Dismantle(ThirdPersonCharacter& tpc) {
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
  // The brain leaves first, before the body it drives.
  const engine::Ref<CharLife> self(this);
  OnDied.Raise();
  if (!self) return;
  if (auto* control = GetComponent<ThirdPersonUserControl>()) engine::Destroy(control);
  engine::Destroy(&tpc);
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
  if (auto* body = GetComponent<engine::Rigidbody>()) engine::Destroy(body);
  if (auto* ragdoll = GetComponentInChildren<RagdollEnabler>()) ragdoll->ActivateRagdoll();
  engine::Destroy(&gameObject(), kCorpseSeconds);
  if (money) money.Instantiate(transform().position() + engine::Vector3(0.0f, 1.0f, 0.0f), engine::kIdentityRotation);
}

void CharLife::DealFireDamage(float damage) {
  // A hit larger than what is left of the resistance is still soaked whole.
  if (fireResistance > 0.0f) {
    fireResistance -= damage;
  } else {
    SetDamage(damage, 1.0f);
  }
}

void CharLife::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.contacts.empty() || collision.contacts.front().otherCollider == nullptr) return;
  engine::GameObject& otherRoot = collision.contacts.front().otherCollider->transform().root().gameObject();
  float impact = 0.0f;
  // The speeds the bodies had as they met, not after the contact slowed them.
  if (const auto* body = otherRoot.GetComponent<engine::Rigidbody>()) {
    impact = glm::length(body->velocityBeforeStep()) * body->mass() / 1000.0f;
  } else if (const auto* own = GetComponent<engine::Rigidbody>()) {
    impact = glm::length(own->velocityBeforeStep()) * 0.5f;
  }
  if (impact > kKnockDownImpact) SetDamage(impact, 1.0f);
}

}  // namespace game
