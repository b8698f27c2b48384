/*
 * Turns touch and tilt into a camera-relative move for the character each physics step, using the
 * camera found in Start.
 */
#include "game/character/AlternativeUIController.h"

#include <cmath>

#include "engine/platform/Input.h"
#include "game/character/ThirdPersonCharacter.h"
#include "game/character/ThirdPersonUserControl.h"

namespace game {

void AlternativeUIController::Awake() { m_Character = GetComponent<ThirdPersonCharacter>(); }

void AlternativeUIController::Start() { m_Cam = FindMainCamera(); }

void AlternativeUIController::FixedUpdate() {
  ThirdPersonCharacter* character = m_Character.Get();
  if (character == nullptr) return;
  const float forward = engine::Input::GetMouseButton(0) ? 1.0f : 0.0f;
  const engine::Vector3 tilt = engine::Input::acceleration();
  // Dead zone against small tilts: 0.2 gives 0, while 0.4 passes unchanged as 0.4, so steering
  // sets in with a jump.
  const float sideways = std::abs(tilt.x) > 0.3f ? tilt.x : 0.0f;
  m_Move = CameraRelativeMove(m_Cam.Get(), forward, sideways, m_CamForward);
  character->Move(m_Move, false, false);
}

}  // namespace game
