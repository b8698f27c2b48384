/*
 * Appends vertices to parallel arrays and completes a mesh with its id and bounds.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace engine {

std::uint32_t Mesh::AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv) {
  positions.push_back(position);
  normals.push_back(normal);
  uvs.push_back(uv);
  return static_cast<std::uint32_t>(positions.size() - 1);
}

void Mesh::Finish() {
  static std::atomic<std::uint64_t> next{1};
  id = next++;
  if (positions.empty()) return;
  // Starting from a real vertex keeps the origin out: x values 5 and 7 give 5 to 7, not 0 to 7.
  boundsMin = boundsMax = positions.front();
  for (const Vector3& p : positions) {
    boundsMin = glm::min(boundsMin, p);
    boundsMax = glm::max(boundsMax, p);
  }
}

}  // namespace engine
