#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A height field centred on its object: gentle noise hills, flat inside
// `flatRadius` (where the town stands) and rising towards the edges. It
// builds its mesh into the MeshRenderer on the same object (added if
// missing), and answers heights for placing things on the ground.
class Terrain final : public Component {
public:
  Vector2 size{400.0f, 400.0f};
  int resolution = 96;  // cells along each side
  float height = 18.0f;
  float flatRadius = 60.0f;
  float frequency = 0.012f;
  int seed = 7;
  Color color{0.36f, 0.55f, 0.25f, 1.0f};

  void Fields(FieldVisitor& v) override;
  void Awake() override;

  // The ground height at a world point (x, z), bilinear between samples.
  float SampleHeight(const Vector3& world) const;
  const std::vector<float>& heights() const { return heights_; }

  // The raw height of the generator at local (x, z).
  float GeneratedHeight(float x, float z) const;

private:
  void Build();
  std::vector<float> heights_;
};

}  // namespace engine
