#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The scene's one sun: it shines along its object's forward axis and casts
// shadows within `shadowDistance` of the main camera. With several, the
// first enabled one counts.
class DirectionalLight final : public Component {
public:
  Color color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;
  Color ambient{0.38f, 0.42f, 0.50f, 1.0f};
  bool shadows = true;
  float shadowDistance = 80.0f;
  float shadowStrength = 0.6f;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  static DirectionalLight* Active();
};

// How the world around the scene looks: the sky gradient behind everything
// and the fog that fades distant things into the horizon colour.
class RenderEnvironment final : public Component {
public:
  Color skyTop{0.25f, 0.45f, 0.80f, 1.0f};
  Color skyHorizon{0.72f, 0.82f, 0.92f, 1.0f};
  Color groundBelow{0.35f, 0.36f, 0.33f, 1.0f};
  bool fog = true;
  Color fogColor{0.72f, 0.82f, 0.92f, 1.0f};
  float fogDensity = 0.004f;  // exponential squared, per metre

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  static RenderEnvironment* Active();
};

}  // namespace engine
