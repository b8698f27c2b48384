#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// A text label filled on its first frame from the row-based lookup.
class LocaLabel : public engine::Component {
public:
  std::string textKey;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
};

}  // namespace game
