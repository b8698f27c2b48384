#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class TextMesh;
}  // namespace engine

namespace game {

// Hold a position: the player must stay inside the zone for `time`
// seconds in one go; stepping out starts the countdown over.
class HoldThePos : public engine::Component {
public:
  float time = 30.0f;
  float maxTime = 0.0f;
  bool stay = false;
  engine::Ref<engine::TextMesh> tm;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

private:
  bool held_ = false;
};

}  // namespace game
