#pragma once

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class RuxUtility {
public:
  // True when the object's position lies in front of the camera and
  // strictly inside the screen (a point on the edge is outside).
  static bool TransformInViewport(const engine::GameObject& t, const engine::Camera& cam);
};

}  // namespace game
