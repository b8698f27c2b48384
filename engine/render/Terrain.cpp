/*
 * Turns a seed and a few shape values into a grid of heights, hands that grid to the object's
 * MeshRenderer as a mesh, and answers height queries from the same grid. Awake triggers the build,
 * which takes each sample from two layers of hashed lattice noise. SampleHeight reads the stored
 * grid and not the noise, so it depends on size and resolution still being what the build used.
 */
#include "engine/render/Terrain.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"

namespace engine {
namespace {

// Unsigned arithmetic wraps, so negative lattice coordinates hash as well as positive ones. The
// low 16 bits are scaled to 0..1, both ends included.
float Hash(int x, int z, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float ValueNoise(float x, float z, int seed) {
  const float fx = std::floor(x), fz = std::floor(z);
  const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
  float tx = x - fx, tz = z - fz;
  // Smoothstep has zero slope at both ends, so neighbouring cells join without a crease: 0.25
  // becomes 0.15625.
  tx = tx * tx * (3.0f - 2.0f * tx);
  tz = tz * tz * (3.0f - 2.0f * tz);
  const float a = Hash(ix, iz, seed), b = Hash(ix + 1, iz, seed), c = Hash(ix, iz + 1, seed),
              d = Hash(ix + 1, iz + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

}  // namespace

void Terrain::Fields(FieldVisitor& v) {
  v("size", size);
  v("resolution", resolution);
  v("height", height);
  v("flatRadius", flatRadius);
  v("frequency", frequency);
  v("seed", seed);
  v("color", color);
}

void Terrain::Awake() { Build(); }

float Terrain::GeneratedHeight(float x, float z) const {
  const float distance = std::sqrt(x * x + z * z);
  // Hills fade in over 40 m past the flat town area.
  const float ramp = std::clamp((distance - flatRadius) / 40.0f, 0.0f, 1.0f);
  // The weights add up to 1, so n stays within 0..1.
  const float n = ValueNoise(x * frequency, z * frequency, seed) * 0.65f +
                  ValueNoise(x * frequency * 2.3f, z * frequency * 2.3f, seed + 1) * 0.35f;
  // Squaring the ramp makes the hills start gently: at distance 80 with flatRadius 60 the ramp is
  // 0.5, which leaves a quarter of the height.
  return ramp * ramp * height * n;
}

void Terrain::Build() {
  const int cells = std::clamp(resolution, 1, 1024);
  heights_.assign(static_cast<std::size_t>((cells + 1) * (cells + 1)), 0.0f);
  for (int r = 0; r <= cells; ++r) {
    for (int c = 0; c <= cells; ++c) {
      const float x = -size.x * 0.5f + size.x * static_cast<float>(c) / static_cast<float>(cells);
      const float z = -size.y * 0.5f + size.y * static_cast<float>(r) / static_cast<float>(cells);
      heights_[static_cast<std::size_t>(r * (cells + 1) + c)] = GeneratedHeight(x, z);
    }
  }
  // Stores the clamped count, because SampleHeight uses resolution as the row stride of heights_.
  resolution = cells;
  MeshRenderer* renderer = GetComponent<MeshRenderer>();
  if (renderer == nullptr) renderer = gameObject().AddComponent<MeshRenderer>();
  renderer->material.color = color;
  renderer->castShadows = false;
  renderer->SetMesh(std::make_shared<Mesh>(meshes::HeightField(heights_, cells, cells, size)));
}

float Terrain::SampleHeight(const Vector3& world) const {
  if (heights_.empty()) return transform().position().y;
  const Vector3 local = transform().InverseTransformPoint(world);
  const float u = std::clamp((local.x + size.x * 0.5f) / size.x, 0.0f, 1.0f) * static_cast<float>(resolution);
  const float w = std::clamp((local.z + size.y * 0.5f) / size.y, 0.0f, 1.0f) * static_cast<float>(resolution);
  // At the far edge u equals resolution, so the index is capped to keep c + 1 inside the grid:
  // with 96 cells, u = 96 gives c = 95 and tu = 1.
  const int c = std::min(static_cast<int>(u), resolution - 1), r = std::min(static_cast<int>(w), resolution - 1);
  const float tu = u - static_cast<float>(c), tw = w - static_cast<float>(r);
  auto at = [&](int cc, int rr) { return heights_[static_cast<std::size_t>(rr * (resolution + 1) + cc)]; };
  const float h =
      (at(c, r) * (1 - tu) + at(c + 1, r) * tu) * (1 - tw) + (at(c, r + 1) * (1 - tu) + at(c + 1, r + 1) * tu) * tw;
  return transform().TransformPoint(Vector3(local.x, h, local.z)).y;
}

}  // namespace engine
