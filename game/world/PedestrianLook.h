#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Makes every pedestrian of one template look like someone else: a skin
// tone, a shirt and trousers of their own, a height between `minScale` and
// `maxScale`, and now and then a hat. Placed before the humanoid body in
// the template, so the body is built in the chosen skin.
class PedestrianLook final : public engine::Component {
public:
  float minScale = 0.92f;
  float maxScale = 1.08f;
  float hatChance = 0.35f;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

  bool wearsHat() const { return hat_; }

private:
  bool hat_ = false;
  engine::Color shirt_{1.0f};
  engine::Color trousers_{1.0f};
  engine::Color hatColor_{1.0f};
};

}  // namespace game
