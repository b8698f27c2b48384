#include "game/progress/CharLife.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AIChar.h"
#include "game/ai/AttakeOnPlayer.h"
#include "game/ai/Healthbars.h"
#include "game/meta/Dostizhenia.h"
#include "game/progress/CharParameters.h"
#include "game/progress/RagdollEnabler.h"
#include "game/progress/movement/ThirdPersonCharacter.h"
#include "game/progress/movement/ThirdPersonUserControl.h"
#include "game/ui/GameMenu.h"

namespace game {
namespace {

constexpr float kKnockDownImpact = 5.0f;
constexpr int kKillExperience = 100;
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
  if (IsPlayer()) return;
  if (Healthbars* bars = Healthbars::instance()) bars->SetTarget_NPS(gameObject());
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
  if (auto* ai = GetComponent<AIChar>()) {
    ai->fighting_mode_ai = true;
    ai->t1 = ai->interval * engine::Random::value();
    ai->speed = 1.0f;
  }
  if (lifes <= 0.0f) Die(*tpc);
  if (self) OnHealthChanged.Raise(lifes, maxLife_);
}

void CharLife::Die(ThirdPersonCharacter& tpc) {
  tpc.SetIsStandable(false);
  if (IsPlayer()) {
    EndPlayersGame();
  } else {
    Dismantle(tpc);
  }
}

// The player stays where it fell; the menu decides between the end and a
// revive. Every hit on a dead player asks again, and the menu ignores the
// repeats.
void CharLife::EndPlayersGame() {
  GameMenu* menu = GameMenu::Instance();
  if (menu == nullptr) return;
  menu->OnEnd(false, 0, 0, -1);
  if (revive_.Active() && reviveMenu_.Get() == menu) return;
  revive_ = menu->OnReplaySuccess.Subscribe([this] { Revive(); });
  reviveMenu_ = menu;
}

void CharLife::Revive() {
  lifes = FullLife();
  revive_.Cancel();
}

// Destroyed components leave lookups at once, so a second hit in the same
// step finds no controller and the sequence runs once.
void CharLife::Dismantle(ThirdPersonCharacter& tpc) {
  const bool attacker = GetComponent<AttakeOnPlayer>() != nullptr;
  if (attacker) {
    if (CharParameters* player = CharParameters::inst()) player->AddExp(kKillExperience);
  }
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
  if (auto* ai = GetComponent<AIChar>()) engine::Destroy(ai);
  if (auto* control = GetComponent<ThirdPersonUserControl>()) engine::Destroy(control);
  engine::Destroy(&tpc);
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
  if (auto* body = GetComponent<engine::Rigidbody>()) engine::Destroy(body);
  if (auto* ragdoll = GetComponentInChildren<RagdollEnabler>()) ragdoll->ActivateRagdoll();
  engine::Destroy(&gameObject(), kCorpseSeconds);
  if (money) money.Instantiate(transform().position() + engine::Vector3(0.0f, 1.0f, 0.0f), engine::kIdentityRotation);
  if (attacker) Dostizhenia::SetKilledPeople(Dostizhenia::KilledPeople() + 1);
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
