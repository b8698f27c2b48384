#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

// A layer of widgets drawn as one: every widget below it (down to the next
// canvas). Canvases draw and take the pointer in sorting order, higher
// over lower. A screen overlay canvas covers the screen and scales its
// units from a reference resolution; a world canvas stands in the 3D world
// (health bars), sized by its RectTransform in world units, and may turn to
// face the camera.
class Canvas final : public Component {
public:
  enum class RenderMode { ScreenOverlay, WorldSpace };
  friend constexpr int EnumCount(RenderMode) { return 2; }

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  int sortingOrder = 0;
  RenderMode renderMode = RenderMode::ScreenOverlay;
  Vector2 referenceResolution{1920.0f, 1080.0f};
  // 0 scales with the screen's width, 1 with its height, between blends
  // the two (logarithmically, so both halves weigh the same).
  float matchWidthOrHeight = 0.5f;
  // World canvases only: turn towards the view point the renderer reports.
  bool faceCamera = false;

  bool isWorldSpace() const { return renderMode == RenderMode::WorldSpace; }
  // A canvas with no canvas above it; nested canvases lay out inside
  // their parent like any widget but keep their own sorting order.
  bool isRootCanvas() const;
  // Screen pixels per canvas unit (1 for world canvases).
  float scaleFactor() const;
  // The frame every widget of this canvas is laid out in.
  RectFrame RootFrame() const;
  // The whole screen at one unit per pixel.
  static RectFrame ScreenFrame();

  // Turns the canvas so its front faces a viewer at `viewPoint`.
  void FaceTowards(const Vector3& viewPoint);
};

}  // namespace engine
