#pragma once

#include "engine/core/Component.h"

namespace game {

// An anchor for scripted views: while it is active the main camera sits
// where it is and looks where it looks. Moving the anchor moves the view.
class CutSceneCameraObject : public engine::Component {
public:
  void LateUpdate() override;
};

}  // namespace game
