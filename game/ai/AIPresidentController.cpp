/*
 * Moves a guarded character away from the player and alerts its guards. Start finds the controller
 * and the player and spawns the guards; after that FixedUpdate steers on every physics step, while
 * Decide runs once per interval. The two meet in target_pos, where the zero vector means standing
 * still: Decide sets or clears it and MoveVector turns it into a step.
 */
#include "game/ai/AIPresidentController.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/ai/AIChar.h"
#include "game/ai/WayPoint.h"
#include "game/progress/CharParameters.h"
#include "game/character/ThirdPersonCharacter.h"

namespace game {
namespace {

using engine::Vector3;

constexpr float kArrival = 1.0f;
constexpr float kLastStretch = 1.5f;

}  // namespace

void AIPresidentController::Fields(engine::FieldVisitor& v) {
  v("defenderTemplate", defenderTemplate);
  v("numberOfDefenders", numberOfDefenders);
  v("scareDistance", scareDistance);
}

void AIPresidentController::Start() {
  speed = 0.3f;
  character_ = GetComponent<ThirdPersonCharacter>();
  target_pos = Vector3(0.0f);
  // A random start phase spreads the decisions of several such characters over different steps;
  // with an interval of 1 the first one falls within the first second.
  t1 = interval * engine::Random::value();
  if (CharParameters* player = CharParameters::inst()) mainHero = &player->gameObject();
  CreateDefenders();
}

// Guards stand at whole-metre offsets in a 10 m square around the person.
void AIPresidentController::CreateDefenders() {
  for (int i = 0; i < numberOfDefenders; ++i) {
    const int a = engine::Random::Range(-5, 5);
    const int b = engine::Random::Range(-5, 5);
    const Vector3 at = transform().position() + Vector3(static_cast<float>(a), 0.0f, static_cast<float>(b));
    engine::GameObject* guard = defenderTemplate.Instantiate(at, engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
    if (guard == nullptr) return;  // a missing template is logged once, by the loader
    // A guard without an AIChar still adds an entry, but an empty one, which SetAttackForDefenders
    // skips just as it skips guards destroyed later.
    defendersAIs.emplace_back(guard->GetComponent<AIChar>());
  }
}

ThirdPersonCharacter* AIPresidentController::character() const { return character_.Get(); }

void AIPresidentController::SetTarget(const engine::GameObject& target) { target_pos = target.transform().position(); }

void AIPresidentController::SetAttackForDefenders() {
  for (const engine::Ref<AIChar>& guard : defendersAIs) {
    if (AIChar* ai = guard.Get()) ai->SetAttakedTarged(mainHero.Get());
  }
}

Vector3 AIPresidentController::MoveVector() const {
  if (target_pos == Vector3(0.0f)) return Vector3(0.0f);
  Vector3 d = target_pos - transform().position();
  d.y = 0.0f;
  const float m = glm::length(d);
  if (m <= 0.0f) return Vector3(0.0f);
  // At speed 0.3 this gives a length of 0.9, halved to 0.45 within the last 1.5 m. The check above
  // keeps a target directly overhead from dividing by zero.
  return d / m * speed * (m < kLastStretch ? 1.5f : 3.0f);
}

void AIPresidentController::FixedUpdate() {
  if (ThirdPersonCharacter* tpc = character_.Get()) {
    // Move may end this component, so the reference is checked before any member is touched again.
    const engine::Ref<AIPresidentController> self(this);
    tpc->Move(MoveVector(), false, false);
    if (!self) return;
  }
  t1 += engine::Time::deltaTime();
  if (t1 < interval) return;
  t1 = 0.0f;
  Decide();
}

void AIPresidentController::Decide() {
  const Vector3 here = transform().position();
  // Clearing the point on arrival comes first, so the same decision can already choose the next
  // flight if the player is still close.
  if (target_pos != Vector3(0.0f) && glm::distance(target_pos, here) < kArrival) target_pos = Vector3(0.0f);
  const engine::GameObject* hero = mainHero.Get();
  if (target_pos != Vector3(0.0f) || hero == nullptr) return;
  const Vector3 heroAt = hero->transform().position();
  if (glm::distance(heroAt, here) >= scareDistance) return;
  SetAttackForDefenders();
  Vector3 away = here - heroAt;
  away.y = 0.0f;
  const float length = glm::length(away);
  // With the player at the origin and the person at (3, 0, 4), the direction is (0.6, 0, 0.8). If
  // both share the same ground position the length is zero, and a zero direction is passed instead
  // of dividing.
  target_pos = FindWalkPoint(here, length > 0.0f ? away / length : Vector3(0.0f), new_target_dist);
}

}  // namespace game
