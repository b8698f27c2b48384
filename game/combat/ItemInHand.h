#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// A model that fastens itself to a given parent (a bone) on its first frame.
class ItemInHand : public engine::Component {
public:
  bool isOn = false;
  engine::Ref<engine::GameObject> parentTransform;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void On() { isOn = true; }
  void Off() { isOn = false; }
};

}  // namespace game
