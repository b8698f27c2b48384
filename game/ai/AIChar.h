#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace game {

class ThirdPersonCharacter;

// The brain of every computer-controlled fighter and pedestrian. Peaceful,
// it wanders between random points on the open ground; in fighting mode it
// chases its target and attacks it, hand to hand or with the weapon it
// holds, and once without a target it goes for the nearest living
// character. Fighting spreads to peaceful neighbours that see a fighter.
// Decisions (and every sphere or way-point query) run once per `interval`;
// the physics steps in between only steer towards the stored point.
class AIChar : public engine::Component {
public:
  // Decision ticks of one hand-to-hand burst, and of the pause after it.
  static constexpr float pauseBetweenAtacke = 3.0f;

  // ---- configured per template -------------------------------------------
  bool rangedWeapon = false;
  float stopDistance = 10.0f;
  // False for passers-by: a fight seen nearby does not draw them in (they
  // still fight back when hit).
  bool joinsFights = true;

  // ---- fixed by construction -----------------------------------------------
  float interval = 1.0f;
  float speed = 0.3f;
  float new_target_dist = 25.0f;

  // ---- run-time state ----------------------------------------------------
  float t1 = 0.0f;
  // Where to walk; zero is "nowhere", unless a fighter's target stands there.
  engine::Vector3 target_pos{0.0f};
  bool fighting_mode_ai = false;
  // The root object of the character to attack.
  engine::Ref<engine::GameObject> target_for_attake;
  // Hand-to-hand budget: attack ticks left when positive, pause ticks left
  // when negative.
  float timeBetweenAtacke = 3.0f;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;

  bool Fighting_mode_ai() const { return fighting_mode_ai; }
  ThirdPersonCharacter* character() const;

  void SetAttakedTarged(engine::GameObject* target);
  void FigthingOn();
  void SetTarget(const engine::GameObject& target);
  void SetTarget(const engine::Vector3& point) { target_pos = point; }

  // What the brain gives the controller this step (before the controller
  // cuts it to length 1).
  engine::Vector3 MoveVector() const;

private:
  // Listens to the character's life: a hit wakes the brain, a death ends it.
  void ListenToLife();
  void ReleaseStock();
  void TrackTarget();
  void DecideFighting(ThirdPersonCharacter& tpc);
  void FightHandToHand(ThirdPersonCharacter& tpc, bool inReach);
  void SearchTarget();
  void DecidePeaceful();
  bool TargetHasBody() const;
  bool HasWalkPoint() const;
  void ReleaseBlowAfterItLands();

  engine::Ref<ThirdPersonCharacter> character_;
  engine::Subscription hit_;
  engine::Subscription died_;
  engine::Subscription blowDealt_;
  // Reused by every sphere query, so a decision allocates nothing.
  std::vector<engine::Collider*> nearby_;
};

}  // namespace game
