#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"

namespace game {

// The level grid of the main menu: one button per level, made from
// `levelButton` under `container` the first time the panel shows. With
// `customLevelsGrid` the buttons are laid out in the scene instead.
class LevelsUI : public engine::Component {
public:
  bool customLevelsGrid = false;
  engine::TemplateRef levelButton;
  // Its own object when not set.
  engine::Ref<engine::GameObject> container;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
};

}  // namespace game
