#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine::meshes {

// The built-in shapes, unit-sized like their colliders: a 1 m box, a sphere
// of diameter 1, a capsule 2 m tall and 1 m wide, a cylinder 2 m tall and
// 1 m wide, a 10 m plane facing up, a 1 m quad facing -z (billboards, text).
Mesh Box();
Mesh Sphere(int segments = 24, int rings = 16);
Mesh Capsule(int segments = 20, int ringsPerCap = 8);
Mesh Cylinder(int segments = 24);
Mesh Plane();
Mesh Quad();
// A grid of (cols+1) x (rows+1) heights over size.x by size.y metres,
// centred on the origin; heights row by row along +z.
Mesh HeightField(const std::vector<float>& heights, int cols, int rows, const Vector2& size);

}  // namespace engine::meshes
