#pragma once

#include "engine/core/Component.h"

namespace engine {

// The ears of the scene (usually on the camera): 3D sources are heard from
// here. With several listeners the one enabled last is used; with none,
// 3D sources play as 2D ones.
class AudioListener final : public Component {
public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
