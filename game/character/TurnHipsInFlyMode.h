#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class ThirdPersonCharacter;

// Lays a flying hero's body along the flight path: while "FlyMode" is on,
// the body part turns away from the direction of flight and pitches by an
// angle that eases toward 110 degrees. The part is its own object, or the
// character's bone named by `bone` (bodies are built when the character
// wakes, so a template cannot put the component on the bone itself).
class TurnHipsInFlyMode : public engine::Component {
public:
  std::string bone;
  engine::Ref<engine::Animator> antr;
  engine::Ref<ThirdPersonCharacter> charInst;
  float currentX = 110.0f;
  float currentY = 180.0f;
  float flyX = 110.0f;
  float flyY = 180.0f;
  float needX = 0.0f;
  float needY = 0.0f;
  float ratioX = 5.0f;
  bool onGround = true;
  bool onFly = true;
  bool firstFly = false;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

private:
  engine::Transform* part_ = nullptr;
  bool animatedBone_ = false;
  engine::Coroutine SetOnFlyLater();
  engine::Coroutine ClearOnGroundLater();
};

}  // namespace game
