#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

// A view of the scene. The main camera is the first enabled camera tagged
// "MainCamera". Its maths (matrices, world <-> screen, picking rays) uses
// the screen size from Device, or the size of its target texture, so it
// works the same with and without a window.
class Camera final : public Component {
public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 10.0f;  // half the view height, metres
  // Layers this camera draws, one bit per layer (-1: all).
  int cullingMask = -1;
  // Cameras draw in ascending depth; a later one draws over an earlier one.
  float depth = 0.0f;
  // Sky gradient behind the scene, or a plain background colour.
  bool clearToSky = true;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  // Normalised part of the target this camera covers: x, y, width, height.
  Vector4 viewportRect{0.0f, 0.0f, 1.0f, 1.0f};
  // Draws into the named texture instead of the screen (the mini-map);
  // textureSize is its size in pixels.
  std::string targetTexture;
  Vector2 textureSize{256.0f, 256.0f};

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  static Camera* main();
  // Enabled cameras in drawing order.
  static std::vector<Camera*> AllCameras();
  static void AllCameras(std::vector<Camera*>& out);

  bool DrawsLayer(int layer) const {
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(cullingMask) >> layer) & 1u;
  }
  // Pixel size of the area this camera draws into.
  float pixelWidth() const;
  float pixelHeight() const;
  float aspect() const;

  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;
  glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  // Pixels from the bottom-left of the camera's area; z is the distance in
  // front of the camera along its forward axis (negative behind it).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  // From the near plane through the point (viewport: 0..1 each way).
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

private:
  Vector3 ViewportFromScreen(const Vector3& screen) const;
};

}  // namespace engine
