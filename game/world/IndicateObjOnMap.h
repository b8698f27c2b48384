#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class MiniMapMark;

// Shows its object on the mini-map while enabled: it claims the first free
// marker of the pool when enabled and frees it when disabled or destroyed.
class IndicateObjOnMap final : public engine::Component {
public:
  engine::Ref<MiniMapMark> mark;

  // The claimed marker (null when the pool was exhausted); its target may
  // be pointed elsewhere, at a destination for instance.
  MiniMapMark* Mark() const { return mark.Get(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { Release(); }

private:
  void Release();
};

}  // namespace game
