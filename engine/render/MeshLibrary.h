#pragma once

#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

// Meshes by name: a built-in shape ("Box", "Sphere", "Capsule", "Cylinder",
// "Plane", "Quad") or a content path ("meshes/Crate", an OBJ file). Loaded
// once per run; an unknown or broken mesh is null, with an error line once.
class MeshLibrary {
public:
  static MeshPtr Get(std::string_view name);
  static void Clear();
};

}  // namespace engine
