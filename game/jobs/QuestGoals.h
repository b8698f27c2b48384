#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"

namespace engine {
class Collider;
}

namespace game {

// The story goal "reach this point": the player entering its trigger ends
// the story step.
class QuestMoveToPoint : public engine::Component {
public:
  engine::TemplateRef QuestUI;
  engine::Ref<engine::GameObject> curUi;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

private:
  bool reached_ = false;
};

// The story goal "get into a car": met once the main camera follows the
// player's car.
class QuestCarEnter : public engine::Component {
public:
  void Update() override;
};

}  // namespace game
