#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"

namespace game {

// Keeps up to `limit` pedestrians on the sidewalks around the camera: every
// `intr` seconds it either puts one at the first of its markers that lies
// half to all of `dist` away, with no body within 3 m and ground below, or
// (when it put none) forgets the gone and removes those beyond `dist`.
class Peshehodes final : public engine::Component {
public:
  static constexpr float kFreeRadius = 3.0f;
  static constexpr float kGroundRay = 3.0f;

  std::vector<engine::TemplateRef> chars_prefs;
  int limit = 5;
  float dist = 50.0f;
  std::vector<engine::Ref<engine::GameObject>> marks;
  std::vector<engine::Ref<engine::GameObject>> chars;
  float intr = 1.3f;
  float t1 = 0.0f;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // The pedestrian put this tick, or null.
  engine::GameObject* TrySpawn(const engine::Vector3& eye);
  void Despawn(const engine::Vector3& eye);
};

}  // namespace game
