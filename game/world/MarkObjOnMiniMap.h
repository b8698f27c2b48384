#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class MiniMapMark;

// Shows its object on the mini-map from its first frame on. The marker
// comes free again only when the object is gone.
class MarkObjOnMiniMap final : public engine::Component {
public:
  engine::Ref<MiniMapMark> mark;

  void Start() override;
};

}  // namespace game
