#pragma once

#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine::meshes {

// Wavefront OBJ subset (v, vt, vn, f with polygons fanned into triangles).
// False with `error` set on a malformed file ("line 3: bad face"), since a
// half-read mesh would draw as garbage.
bool ParseObj(std::string_view text, Mesh& out, std::string& error);

}  // namespace engine::meshes
