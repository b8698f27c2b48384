#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class ThirdPersonCharacter;

// The tilt controls: touch the screen to walk forward, tilt the device to
// steer sideways.
class AlternativeUIController : public engine::Component {
public:
  engine::Ref<ThirdPersonCharacter> m_Character;
  engine::Ref<engine::GameObject> m_Cam;
  engine::Vector3 m_CamForward{0.0f};
  engine::Vector3 m_Move{0.0f};

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
