#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"

namespace engine {
class Collider;
}

namespace game {

// The start of a street race inside a quest: driving the player's car in
// spawns the rival, which races for the finish point.
class QuestRaceStartPoint : public engine::Component {
public:
  engine::TemplateRef enemieCarPref;
  engine::Ref<engine::GameObject> finish_point;
  engine::Ref<engine::GameObject> car_t;

  void Fields(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;
};

// The finish: the player's car there first wins the race, the rival first
// loses it.
class QuestRaceFinishPoint : public engine::Component {
public:
  engine::Ref<QuestRaceStartPoint> start;

  void Fields(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;
};

// The car the player drives, as the driving camera follows it; null while
// the player is on foot.
engine::GameObject* DrivenCar();

}  // namespace game
