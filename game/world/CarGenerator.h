#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"

namespace game {

class CarWayPoint;

// Traffic from the whole road graph: every tick it looks at one way point
// of the scene and puts a car there when the point lies ahead of the
// camera, half to all of `spawnDistance` away, on a plain stretch of lane
// (one successor, no junction); and it looks at one of its cars and removes
// it once it is farther than one and a half times `spawnDistance`. A point
// with a body within kFreeRadius gets no car.
class CarGenerator final : public engine::Component {
public:
  static constexpr float kAheadCosine = 0.4f;
  static constexpr float kGroundRay = 5.0f;
  static constexpr float kLaunchSpeed = 10.0f;
  static constexpr float kCarMaxSpeed = 60.0f;
  static constexpr float kFreeRadius = 5.0f;

  int limit = 7;
  float spawnDistance = 100.0f;
  std::vector<engine::TemplateRef> cars;
  std::vector<engine::Ref<engine::GameObject>> carsList;
  float tick_time = 0.02f;
  float tt1 = 0.0f;
  std::vector<engine::Ref<CarWayPoint>> otmetki;
  int i_otm = 0;
  int i_car = 0;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void AddCar(CarWayPoint& point);
  // Whether a car may be put at this way point, seen from `eye` looking
  // along `forward`.
  bool Suits(const CarWayPoint& point, const engine::Vector3& eye, const engine::Vector3& forward) const;
};

}  // namespace game
