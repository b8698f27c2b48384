#pragma once

#include "engine/core/Component.h"

namespace game {

// Makes a panel created at run time fill its parent.
class QuestUIInit : public engine::Component {
public:
  void Start() override;
};

}  // namespace game
