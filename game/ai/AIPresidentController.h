#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"

namespace game {

class AIChar;
class ThirdPersonCharacter;

// The brain of a protected person: it stands where it was placed, and when
// the player comes within `scareDistance` it sends every guard at the
// player and runs to a point on the open ground, again after each arrival
// while the player stays close. It never attacks.
class AIPresidentController : public engine::Component {
public:
  engine::Ref<engine::GameObject> mainHero;
  engine::TemplateRef defenderTemplate;
  int numberOfDefenders = 0;
  std::vector<engine::Ref<AIChar>> defendersAIs;
  float scareDistance = 10.0f;
  float interval = 1.0f;
  float t1 = 0.0f;
  float speed = 0.3f;
  engine::Vector3 target_pos{0.0f};
  float new_target_dist = 25.0f;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate() override;

  // Nothing puts the person itself into fighting mode.
  bool Fighting_mode_ai() const { return false; }
  ThirdPersonCharacter* character() const;

  void SetTarget(const engine::GameObject& target);
  void SetTarget(const engine::Vector3& point) { target_pos = point; }
  void SetAttackForDefenders();
  // What the person gives its controller this step.
  engine::Vector3 MoveVector() const;

private:
  void CreateDefenders();
  void Decide();

  engine::Ref<ThirdPersonCharacter> character_;
};

}  // namespace game
