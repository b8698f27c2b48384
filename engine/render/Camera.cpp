/*
 * Implements the camera: which cameras are enabled, its matrices, and conversions between world,
 * viewport and screen points. Cameras enter and leave a shared list as they are enabled and
 * disabled, and the lookups search that list. Conversions start from the view and projection
 * matrices; the screen variants only scale by the pixel size and defer to the viewport ones.
 * Viewport x and y run from 0 to 1 across the view, and z is the distance in front of the camera.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/render/EnabledList.h"

namespace engine {

void Camera::Fields(FieldVisitor& v) {
  v("fieldOfView", fieldOfView);
  v("nearClipPlane", nearClipPlane);
  v("farClipPlane", farClipPlane);
  v("orthographic", orthographic);
  v("orthographicSize", orthographicSize);
  v("cullingMask", cullingMask);
  v("depth", depth);
  v("clearToSky", clearToSky);
  v("backgroundColor", backgroundColor);
  v("viewportRect", viewportRect);
  v("targetTexture", targetTexture);
  v("textureSize", textureSize);
}

// The list holds plain pointers, so OnDisable has to take the camera out before it is freed.
void Camera::OnEnable() { EnabledList<Camera>::Add(this); }

void Camera::OnDisable() { EnabledList<Camera>::Remove(this); }

// The first match in list order wins, whatever its depth; null when no active camera carries the
// tag.
Camera* Camera::main() {
  for (Camera* c : EnabledList<Camera>::All()) {
    if (c->isActiveAndEnabled() && !c->IsDestroyed() && c->gameObject().CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> out;
  AllCameras(out);
  return out;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
  out.clear();
  // Destroyed this frame: gone for lookups before the frame reclaims it.
  for (Camera* c : EnabledList<Camera>::All()) {
    if (!c->IsDestroyed()) out.push_back(c);
  }
  // Lower depth comes first, and the stable sort keeps list order among cameras of equal depth.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

float Camera::pixelWidth() const {
  const float full = targetTexture.empty() ? static_cast<float>(Device::screenWidth()) : textureSize.x;
  // viewportRect.z is a fraction of the full width: 0.5 of 1920 gives 960. The floor of one pixel,
  // here and in pixelHeight, keeps aspect from dividing by zero.
  return std::max(1.0f, full * viewportRect.z);
}

float Camera::pixelHeight() const {
  const float full = targetTexture.empty() ? static_cast<float>(Device::screenHeight()) : textureSize.y;
  return std::max(1.0f, full * viewportRect.w);
}

float Camera::aspect() const { return pixelWidth() / pixelHeight(); }

glm::mat4 Camera::worldToCameraMatrix() const {
  // The world looks along +z; GL eye space looks along -z, so z is mirrored.
  const Transform& t = transform();
  // Scale is left out of the pose, so a scaled camera object does not distort the view.
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::scale(glm::mat4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
  // A near plane of zero would break the perspective depth mapping, and equal planes would divide
  // by zero. Near 0 and far 0 become 0.0001 and 0.0011.
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
  if (orthographic) {
    // orthographicSize is half the view's height: 5 at aspect 2 shows an area 20 wide and 10 high.
    const float h = orthographicSize;
    const float w = h * aspect();
    return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
  }
  // The angle is vertical; the clamp keeps its half-angle tangent away from zero and infinity.
  const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
  return glm::perspective(fov, aspect(), nearPlane, farPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const glm::vec4 eye = worldToCameraMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projectionMatrix() * eye;
  const float distance = -eye.z;
  // Behind the camera the projection mirrors; keep x, y meaningful by
  // dividing by |w| as long as w is not zero.
  const float w = std::abs(clip.w) > 1e-6f ? std::abs(clip.w) : 1e-6f;
  // Maps -1..1 to 0..1: clip.x 2 with w 4 gives 0.75. The third value is negative for points
  // behind the camera.
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, distance};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

// Unprojects the viewport position on the near and far planes, then walks the line between them to
// the wanted depth, which serves perspective and orthographic cameras alike.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  // z is the distance in front of the camera.
  const glm::mat4 inverseProjection = glm::inverse(projectionMatrix());
  const glm::vec4 nearEye =
      inverseProjection * glm::vec4(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f, -1.0f, 1.0f);
  const glm::vec4 farEye =
      inverseProjection * glm::vec4(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f, 1.0f, 1.0f);
  const Vector3 a = Vector3(nearEye) / nearEye.w;
  const Vector3 b = Vector3(farEye) / farEye.w;
  // Eye z is negative in front, hence the minus. With planes at 1 and 101 and a distance of 11, t
  // is (-11 + 1) / -100 = 0.1. It is not clamped, so distances outside the planes extrapolate.
  const float t = std::abs(b.z - a.z) > 1e-6f ? (-viewport.z - a.z) / (b.z - a.z) : 0.0f;
  const Vector3 eye = a + (b - a) * t;
  return Vector3(glm::inverse(worldToCameraMatrix()) * glm::vec4(eye, 1.0f));
}

Vector3 Camera::ViewportFromScreen(const Vector3& screen) const {
  return {screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ViewportFromScreen(screen));
}

// The ray starts on the near plane, not at the camera's position, so orthographic rays come out
// parallel; viewport.z is ignored.
Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  const glm::mat4 inverseViewProjection = glm::inverse(viewProjectionMatrix());
  const float x = viewport.x * 2.0f - 1.0f;
  const float y = viewport.y * 2.0f - 1.0f;
  const glm::vec4 nearPoint = inverseViewProjection * glm::vec4(x, y, -1.0f, 1.0f);
  const glm::vec4 farPoint = inverseViewProjection * glm::vec4(x, y, 1.0f, 1.0f);
  const Vector3 a = Vector3(nearPoint) / nearPoint.w;
  const Vector3 b = Vector3(farPoint) / farPoint.w;
  const Vector3 along = b - a;
  const float length = glm::length(along);
  // Normalizing a near-zero length would blow up, so the camera's forward direction stands in.
  return {a, length > 1e-9f ? along / length : transform().forward()};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ViewportFromScreen(screen)); }

}  // namespace engine
