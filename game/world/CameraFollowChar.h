#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace game {

// The camera behind the walking player. So far it holds its settings; the
// following itself comes with the cameras' own issue.
class CameraFollowChar : public engine::Component {
public:
  static CameraFollowChar* inst() { return inst_.Get(); }

  engine::Ref<engine::Rigidbody> target;
  float dist = 3.0f;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

private:
  static inline engine::Ref<CameraFollowChar> inst_;
};

}  // namespace game
