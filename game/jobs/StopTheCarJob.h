#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"

namespace engine {
class Rigidbody;
}

namespace game {

// Stop a runaway car: the quest succeeds once its car stands (below
// 0.5 m/s) within 30 m of the camera.
class StopTheCarJob : public engine::Component {
public:
  engine::TemplateRef car;
  engine::Ref<engine::GameObject> curJob;
  engine::Ref<engine::Rigidbody> rbCar;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

private:
  bool stopped_ = false;
};

}  // namespace game
