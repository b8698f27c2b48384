#pragma once

namespace game {

// What CharParameters pushes into the movement and attack controller on the
// same object; the controller implements it.
class IMovementParams {
public:
  virtual ~IMovementParams() = default;
  virtual void SetAnimSpeedMultiplier(float value) = 0;  // from the speed parameter
  virtual void SetStrangthParam(float value) = 0;
  // Also refills the current stamina to the new maximum.
  virtual void SetStaminaParam(float value) = 0;
};

}  // namespace game
