#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class ThirdPersonCharacter;

// The player's controls: camera-relative stick or keys, jump held to fly,
// fire to attack, the next-weapon button; and the walking-distance count.
class ThirdPersonUserControl : public engine::Component {
public:
  engine::Ref<ThirdPersonCharacter> m_Character;
  engine::Ref<engine::GameObject> m_Cam;
  engine::Vector3 m_CamForward{0.0f};
  engine::Vector3 m_Move{0.0f};
  bool m_Jump = false;
  float interval = 1.0f;
  float t1 = 0.0f;
  engine::Vector3 last_pos{0.0f};

  // The controls enabled in the current runtime. A busy street's money
  // packs each look for them every two seconds, and a walk through the
  // whole scene for the one player cost more than everything else they do.
  static const std::vector<ThirdPersonUserControl*>& Enabled();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
};

// Finds the main camera's object, or logs why controls fall back to world axes.
engine::GameObject* FindMainCamera();

// The camera-relative move of a forward and a sideways amount; world axes
// without a camera.
engine::Vector3 CameraRelativeMove(const engine::GameObject* camera, float forward, float sideways,
                                   engine::Vector3& camForward);

}  // namespace game
