#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace game {

// The colour of a car's body panels. One template per body shape serves
// every colour: a car picks one from its palette when it is created, or
// takes the one a spawner gives it.
class CarPaint : public engine::Component {
public:
  engine::Color color{1.0f};
  std::vector<engine::Ref<engine::MeshRenderer>> panels;
  std::vector<engine::Color> palette;
  bool randomOnStart = false;

  void SetColor(const engine::Color& paint);

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
};

}  // namespace game
