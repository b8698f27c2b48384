#include "game/ai/AIChar.h"

#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/FighterRegistry.h"
#include "game/ai/WayPoint.h"
#include "game/character/CharLife.h"
#include "game/character/ThirdPersonCharacter.h"
#include "game/character/Weapon.h"
#include "game/combat/Inventory.h"

namespace game {
namespace {

using engine::Vector3;

constexpr float kExhaustedStamina = 0.1f;
constexpr float kReach = 1.0f;
constexpr float kArrival = 1.0f;
constexpr float kSearchRadius = 100.0f;
constexpr float kAlarmRadius = 50.0f;
// How far a character's colliders may reach from its root (a ragdoll's
// limbs, a held weapon): fighters farther than the alarm radius plus this
// cannot touch the alarm sphere.
constexpr float kCharacterReach = 10.0f;
constexpr float kPeacefulSpeed = 0.3f;
constexpr float kFightingSpeed = 1.0f;

Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0.0f, v.z); }

Vector3 SafeNormalize(const Vector3& v) {
  const float length = glm::length(v);
  return length > 0.0f ? v / length : Vector3(0.0f);
}

engine::GameObject& RootOf(const engine::Collider& collider) { return collider.transform().root().gameObject(); }

}  // namespace

void AIChar::Fields(engine::FieldVisitor& v) {
  v("rangedWeapon", rangedWeapon);
  v("stopDistance", stopDistance);
  v("joinsFights", joinsFights);
}

// A fighter's stock never runs out, for as long as it has a brain.
void AIChar::Awake() {
  if (auto* inventory = GetComponent<Inventory>()) inventory->SetUnlimitedStock(true);
  ListenToLife();
}

void AIChar::OnDestroy() {
  if (fighting_mode_ai && engine::Runtime::HasCurrent()) FighterRegistry::Current().Remove(*this);
  ReleaseStock();
}

// The stock is unlimited no longer from the moment the brain is gone.
void AIChar::ReleaseStock() {
  if (auto* inventory = GetComponent<Inventory>()) inventory->SetUnlimitedStock(false);
}

// Also from Start: a brain added to an object before its life finds it then.
void AIChar::ListenToLife() {
  if (hit_.Active()) return;
  CharLife* life = GetComponent<CharLife>();
  if (life == nullptr) return;
  hit_ = life->OnHit.Subscribe([this] { FigthingOn(); });
  died_ = life->OnDied.Subscribe([this] {
    ReleaseStock();
    engine::Destroy(this);
  });
}

void AIChar::Start() {
  ListenToLife();
  ReleaseBlowAfterItLands();
  // Whoever woke the fighter before its first frame (a hit, an order)
  // keeps its run speed.
  speed = fighting_mode_ai ? kFightingSpeed : kPeacefulSpeed;
  character_ = GetComponent<ThirdPersonCharacter>();
  target_pos = Vector3(0.0f);
  t1 = interval * engine::Random::value();
}

// An attack decision is one blow: a punch held over the whole burst would
// loop and land every cycle of the clip, several times per decision.
void AIChar::ReleaseBlowAfterItLands() {
  engine::Animator* animator = GetComponent<engine::Animator>();
  if (animator == nullptr || blowDealt_.Active()) return;
  blowDealt_ = animator->AddEventHandler("MakeUdar", [this] {
    ThirdPersonCharacter* tpc = character_.Get();
    if (tpc != nullptr && fighting_mode_ai && !rangedWeapon) tpc->Attake(0);
  });
}

ThirdPersonCharacter* AIChar::character() const { return character_.Get(); }

void AIChar::SetAttakedTarged(engine::GameObject* target) {
  target_for_attake = target;
  FigthingOn();
}

void AIChar::FigthingOn() {
  if (!fighting_mode_ai) FighterRegistry::Current().Add(*this);
  fighting_mode_ai = true;
  t1 = interval * engine::Random::value();
  speed = kFightingSpeed;
}

void AIChar::SetTarget(const engine::GameObject& target) { target_pos = target.transform().position(); }

bool AIChar::TargetHasBody() const {
  const engine::GameObject* target = target_for_attake.Get();
  return target != nullptr && target->GetComponent<engine::Rigidbody>() != nullptr;
}

void AIChar::FixedUpdate() {
  ThirdPersonCharacter* tpc = character_.Get();
  if (tpc == nullptr) return;
  if (tpc->staminaParam < kExhaustedStamina) {
    tpc->Move(Vector3(0.0f), false, false);
    tpc->Attake(0);
    return;
  }
  if (fighting_mode_ai) TrackTarget();
  const engine::Ref<AIChar> self(this);
  tpc->Move(MoveVector(), false, false);
  if (!self) return;

  t1 += engine::Time::deltaTime();
  if (t1 < interval) return;
  t1 = 0.0f;
  if (fighting_mode_ai) {
    DecideFighting(*tpc);
  } else {
    DecidePeaceful();
  }
}

void AIChar::TrackTarget() {
  const engine::GameObject* target = target_for_attake.Get();
  target_pos = target != nullptr ? target->transform().position() : Vector3(0.0f);
  // A ragdoll has given its body up: the character is dead.
  if (target != nullptr && !TargetHasBody()) target_for_attake.Reset();
}

// A fighter's target standing exactly on the world's origin is still
// somewhere to go: the zero point means "nowhere" only without one.
bool AIChar::HasWalkPoint() const {
  return target_pos != Vector3(0.0f) || (fighting_mode_ai && target_for_attake.Get() != nullptr);
}

Vector3 AIChar::MoveVector() const {
  if (!HasWalkPoint()) return Vector3(0.0f);
  const Vector3 d = Flat(target_pos - transform().position());
  const float m = glm::length(d);
  if (!rangedWeapon) return SafeNormalize(d) * speed * (m < kReach ? 0.5f : 1.0f);
  // Inside the stop distance the step shrinks with the distance.
  if (m < stopDistance) return d * speed * 0.25f;
  return SafeNormalize(d) * speed;
}

void AIChar::DecideFighting(ThirdPersonCharacter& tpc) {
  const float distance = glm::distance(target_pos, transform().position());
  const engine::Ref<AIChar> self(this);
  if (rangedWeapon) {
    if (distance < stopDistance && TargetHasBody()) {
      const Weapon* weapon = tpc.currentWeapon.Get();
      if (weapon != nullptr && weapon->shooting) {
        tpc.StopAttake();
      } else {
        tpc.Attake();
      }
    }
  } else {
    FightHandToHand(tpc, distance < kReach && TargetHasBody());
  }
  if (self && !target_for_attake) SearchTarget();
}

void AIChar::FightHandToHand(ThirdPersonCharacter& tpc, bool inReach) {
  if (!inReach) {
    // No upper limit: a long chase buys a long first burst.
    tpc.Attake(0);
    timeBetweenAtacke += interval;
  } else if (timeBetweenAtacke > 0.0f) {
    tpc.Attake(1);
    timeBetweenAtacke -= interval;
    if (timeBetweenAtacke <= 0.0f) timeBetweenAtacke = -pauseBetweenAtacke;
  } else {
    tpc.Attake(0);
    timeBetweenAtacke += interval;
    if (timeBetweenAtacke > 0.0f) timeBetweenAtacke = pauseBetweenAtacke;
  }
}

// The nearest living character; the dead are skipped, or the fighter would
// pick a corpse, drop it at once for having no body, and stand idle until
// the corpse is gone.
void AIChar::SearchTarget() {
  const engine::GameObject& self = transform().root().gameObject();
  const Vector3 here = self.transform().position();
  engine::Physics::OverlapSphere(here, kSearchRadius, nearby_);
  engine::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  const engine::GameObject* previous = nullptr;
  for (const engine::Collider* collider : nearby_) {
    engine::GameObject& root = RootOf(*collider);
    // A character's limbs follow one another in the list: judge it once.
    if (&root == previous || &root == &self) continue;
    previous = &root;
    const CharLife* life = root.GetComponent<CharLife>();
    if (life == nullptr || life->lifes <= 0.0f) continue;
    const float d = glm::distance(root.transform().position(), here);
    if (d < bestDistance) {
      bestDistance = d;
      best = &root;
    }
  }
  target_for_attake = best;
}

void AIChar::DecidePeaceful() {
  const engine::GameObject& self = transform().root().gameObject();
  // Most of the crowd has no fighter anywhere near: only the few that do
  // look at every neighbour.
  if (joinsFights && FighterRegistry::Current().AnyNear(transform().position(), kAlarmRadius + kCharacterReach, self)) {
    engine::Physics::OverlapSphere(transform().position(), kAlarmRadius, nearby_);
    const engine::GameObject* previous = nullptr;
    for (const engine::Collider* collider : nearby_) {
      const engine::GameObject& root = RootOf(*collider);
      if (&root == previous || &root == &self) continue;
      previous = &root;
      const AIChar* other = root.GetComponent<AIChar>();
      if (other != nullptr && other->fighting_mode_ai) FigthingOn();
    }
  }
  if (target_pos != Vector3(0.0f) && glm::distance(target_pos, transform().position()) < kArrival) {
    target_pos = Vector3(0.0f);
  }
  if (target_pos == Vector3(0.0f))
    target_pos = FindWalkPoint(transform().position(), transform().forward(), new_target_dist);
}

}  // namespace game
