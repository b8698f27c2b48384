#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

// On a quest car: once the car is driven within kArrivalDistance of
// `nextPoint`, it tells the quest (which listens to OnArrived, the quest
// being a layer above the cars) and leaves the car to the world.
class SitInCar : public engine::Component {
public:
  static constexpr float kArrivalDistance = 5.0f;  // metres

  // Raised once, with the car that arrived; the quest completes.
  static inline engine::Event<engine::GameObject&> OnArrived;

  engine::Ref<engine::GameObject> nextPoint;

  void Fields(engine::FieldVisitor& v) override;
  // The car stays in the world when the quest object that brought it goes.
  void Awake() override;
  void Update() override;
};

}  // namespace game
