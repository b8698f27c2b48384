#pragma once

namespace game {

// What CharParameters pushes into the life component on the same object;
// the life component implements it.
class ILifeParams {
public:
  virtual ~ILifeParams() = default;
  // Full life: 100 × the health parameter.
  virtual void SetLifes(float value) = 0;
};

}  // namespace game
