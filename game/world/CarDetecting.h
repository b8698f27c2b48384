#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class CarEnterBtn;

// On the player: offers the car button for a car standing (nearly) still
// within reach, and hides it when none does.
class CarDetecting : public engine::Component {
public:
  static constexpr float kReach = 2.0f;          // metres around the player
  static constexpr float kStandingSpeed = 1.0f;  // m/s: slower counts as at rest

  engine::Ref<CarEnterBtn> carButton;

  // The car this player may take now, or null: the first collider within
  // reach (in the order the query returns them) on a car at rest that is
  // not marked against taking.
  engine::GameObject* FindCar();

  void Start() override;
  void FixedUpdate() override;

private:
  CarEnterBtn* Button();

  std::vector<engine::Collider*> nearby_;
};

}  // namespace game
