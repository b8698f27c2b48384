#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace game {

// One marker of the map's fixed pool, a child of the map camera's object
// drawn only by that camera. Free (no target) it is hidden; claimed it sits
// over its target, on the map's rim when the target is off the map, and
// may blink.
class MiniMapMark final : public engine::Component {
public:
  engine::Ref<engine::GameObject> target;
  bool migaet = false;
  engine::Color def_color{1.0f};
  engine::Color new_color{1.0f};
  float radius = 70.0f;
  float time_mig = 0.0f;
  float mig_interval = 0.3f;
  int faza = 0;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;

  bool free() const { return !target; }
  // The first free marker of the scene, claimed for `object`; null when
  // every marker is taken.
  static MiniMapMark* Claim(engine::GameObject& object);

private:
  engine::Ref<engine::MeshRenderer> renderer_;
};

}  // namespace game
