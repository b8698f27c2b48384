/*
 * Projects an object's position to the screen and tests it against the screen's size.
 */
#include "game/jobs/RuxUtility.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"

namespace game {

bool RuxUtility::TransformInViewport(const engine::GameObject& t, const engine::Camera& cam) {
  const engine::Vector3 p = cam.WorldToScreenPoint(t.transform().position());
  // Depth is tested because a point behind the camera can still project inside the bounds.
  return p.z > 0.0f && p.x > 0.0f && p.x < static_cast<float>(engine::Device::screenWidth()) && p.y > 0.0f &&
         p.y < static_cast<float>(engine::Device::screenHeight());
}

}  // namespace game
