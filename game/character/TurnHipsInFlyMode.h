#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class ThirdPersonCharacter;

// Lays a flying hero's body along the flight path: while "FlyMode" is on,
// the body part turns away from the direction of flight and pitches by an
// angle that eases toward 110 degrees.
class TurnHipsInFlyMode : public engine::Component {
public:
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

  void Start() override;
  void Update() override;
  void LateUpdate() override;

private:
  engine::Coroutine SetOnFlyLater();
  engine::Coroutine ClearOnGroundLater();
};

}  // namespace game
