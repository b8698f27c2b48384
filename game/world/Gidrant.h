#pragma once

#include "engine/core/Component.h"
#include "engine/core/TemplateRef.h"

namespace game {

// A street hydrant held to its base by a breakable fixed joint. Once a car
// (or anything) breaks it off, it leaves a water fountain where it stood,
// once.
class Gidrant : public engine::Component {
public:
  engine::TemplateRef fontan;

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
};

}  // namespace game
