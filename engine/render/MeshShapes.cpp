/*
 * Builds the built-in shapes and height grids as vertices with normals and texture coordinates,
 * plus triangle indices. The sphere, capsule and cylinder describe a side profile that Lathe
 * sweeps around the y axis; the cylinder adds a Disc at each end, and the plane is a flat
 * HeightField. Lathe and Disc append to the mesh they are given, so a shape can chain them before
 * its one call to Finish. Triangles are wound so that the cross product of their edges points to
 * the side the surface faces.
 */
#include "engine/render/MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::meshes {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

std::uint32_t Index(std::size_t i) { return static_cast<std::uint32_t>(i); }

// A lathe around the y axis: rings of (radius, y, normal) profiles.
struct ProfilePoint {
  float radius;
  float y;
  Vector2 normal;  // (radial, y)
  float v;
};

// Each profile point becomes a ring of vertices, and neighbouring rings are joined by two
// triangles per segment. The profile must run from bottom to top, or the faces turn inwards.
void Lathe(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
  const std::size_t base = m.positions.size();
  for (const ProfilePoint& p : profile) {
    // The loop includes s == segments: that vertex repeats the first position but has u = 1
    // instead of 0, so a texture closes at the seam rather than running backwards across the last
    // segment.
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const float c = std::cos(a), sn = std::sin(a);
      m.AddVertex({p.radius * c, p.y, p.radius * sn},
                  glm::normalize(Vector3(p.normal.x * c, p.normal.y, p.normal.x * sn)),
                  {static_cast<float>(s) / static_cast<float>(segments), 1.0f - p.v});
    }
  }
  const std::size_t row = static_cast<std::size_t>(segments) + 1;
  for (std::size_t r = 0; r + 1 < profile.size(); ++r) {
    for (std::size_t s = 0; s < static_cast<std::size_t>(segments); ++s) {
      // With 24 segments a row holds 25 vertices, so ring 2, segment 3 gives a = base + 53 and c =
      // base + 78, the same segment one ring up.
      const std::size_t a = base + r * row + s, b = a + 1, c = a + row, d = c + 1;
      // Profiles run bottom to top; this winding faces outwards.
      m.indices.insert(m.indices.end(), {Index(a), Index(c), Index(b), Index(b), Index(c), Index(d)});
    }
  }
}

// The rim gets vertices of its own instead of sharing the side's, because the flat normal here
// must not blend with the side's radial one.
void Disc(Mesh& m, float y, float radius, int segments, bool up) {
  const Vector3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
  const std::uint32_t centre = m.AddVertex({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    m.AddVertex({radius * std::cos(a), y, radius * std::sin(a)}, n,
                {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (int s = 0; s < segments; ++s) {
    const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(s), b = a + 1;
    // Angles run from +x towards +z, so the order has to flip for the triangles to face up or
    // down.
    if (up) {
      m.indices.insert(m.indices.end(), {centre, b, a});
    } else {
      m.indices.insert(m.indices.end(), {centre, a, b});
    }
  }
}

}  // namespace

Mesh Box() {
  Mesh m;
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : normals) {
    // u runs to the viewer's right and v downwards, for someone facing the
    // face from outside, so pictures read the right way round.
    const Vector3 up = std::abs(n.y) > 0.5f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    // This is the opposite of u below: `right` only steers the texture, while u and v place the
    // corners in winding order.
    const Vector3 right = glm::cross(n, up);
    const Vector3 u = glm::cross(up, n), v = glm::cross(n, u);  // u x v = n: counter-clockwise around n
    const std::size_t base = m.positions.size();
    const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const Vector2& c : corners) {
      // For the +x face, corner (-1, -1) lands on (0.5, -0.5, 0.5) and gets texture coordinate (1,
      // 1), the bottom right of the picture.
      const Vector3 p = 0.5f * (n + c.x * u + c.y * v);
      m.AddVertex(p, n, {glm::dot(p, right) + 0.5f, 0.5f - glm::dot(p, up)});
    }
    m.indices.insert(m.indices.end(),
                     {Index(base), Index(base + 1), Index(base + 2), Index(base), Index(base + 2), Index(base + 3)});
  }
  m.Finish();
  return m;
}

Mesh Sphere(int segments, int rings) {
  Mesh m;
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= rings; ++r) {
    const float t = static_cast<float>(r) / static_cast<float>(rings);
    // The angle climbs from -90 to 90 degrees, pole to pole. At radius 0.5 the cosine and sine
    // serve as both the position and the unit normal.
    const float a = -kPi / 2.0f + kPi * t;
    profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a), {std::cos(a), std::sin(a)}, t});
  }
  Lathe(m, profile, segments);
  m.Finish();
  return m;
}

Mesh Capsule(int segments, int ringsPerCap) {
  Mesh m;
  std::vector<ProfilePoint> profile;
  const float radius = 0.5f, half = 0.5f;  // 2 m tall: two half-metre caps around a 1 m body
  for (int r = 0; r <= ringsPerCap; ++r) {
    const float a = -kPi / 2.0f + (kPi / 2.0f) * static_cast<float>(r) / static_cast<float>(ringsPerCap);
    profile.push_back({radius * std::cos(a), -half + radius * std::sin(a), {std::cos(a), std::sin(a)}, 0.0f});
  }
  // Both loops produce a ring at full radius, at y = -0.5 and y = 0.5. The strip Lathe builds
  // between those two is the straight body.
  for (int r = 0; r <= ringsPerCap; ++r) {
    const float a = (kPi / 2.0f) * static_cast<float>(r) / static_cast<float>(ringsPerCap);
    profile.push_back({radius * std::cos(a), half + radius * std::sin(a), {std::cos(a), std::sin(a)}, 0.0f});
  }
  // The v coordinate follows height rather than ring number, so the texture is not squeezed into
  // the caps' many rings: the top of the lower cap, y = -0.5, gets 0.25.
  for (ProfilePoint& p : profile) p.v = (p.y + 1.0f) * 0.5f;
  Lathe(m, profile, segments);
  m.Finish();
  return m;
}

Mesh Cylinder(int segments) {
  Mesh m;
  // Both profile points carry the same horizontal normal, which keeps the side straight in
  // shading.
  Lathe(m, {{0.5f, -1.0f, {1, 0}, 0.0f}, {0.5f, 1.0f, {1, 0}, 1.0f}}, segments);
  Disc(m, 1.0f, 0.5f, segments, true);
  Disc(m, -1.0f, 0.5f, segments, false);
  m.Finish();
  return m;
}

Mesh Plane() {
  // HeightField needs one more height than cells each way, so 10 x 10 cells of 1 m take 121
  // values.
  const std::vector<float> flat(11 * 11, 0.0f);
  return HeightField(flat, 10, 10, {10.0f, 10.0f});
}

Mesh Quad() {
  Mesh m;
  const Vector3 n(0, 0, -1);
  m.AddVertex({-0.5f, -0.5f, 0}, n, {0, 1});
  m.AddVertex({0.5f, -0.5f, 0}, n, {1, 1});
  m.AddVertex({0.5f, 0.5f, 0}, n, {1, 0});
  m.AddVertex({-0.5f, 0.5f, 0}, n, {0, 0});
  // Seen from -z (in front of the quad) these run counter-clockwise.
  m.indices = {0, 2, 1, 0, 3, 2};
  m.Finish();
  return m;
}

Mesh HeightField(const std::vector<float>& heights, int cols, int rows, const Vector2& size) {
  Mesh m;
  // Too few cells or heights give a finished mesh without vertices; surplus heights are ignored.
  if (cols < 1 || rows < 1 || heights.size() < static_cast<std::size_t>((cols + 1) * (rows + 1))) {
    m.Finish();
    return m;
  }
  const float dx = size.x / static_cast<float>(cols), dz = size.y / static_cast<float>(rows);
  // Clamping lets the border vertices ask for neighbours beyond the grid without reading outside
  // `heights`.
  auto at = [&](int c, int r) {
    c = std::clamp(c, 0, cols);
    r = std::clamp(r, 0, rows);
    return heights[static_cast<std::size_t>(r * (cols + 1) + c)];
  };
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c <= cols; ++c) {
      const Vector3 p(-size.x * 0.5f + dx * static_cast<float>(c), at(c, r),
                      -size.y * 0.5f + dz * static_cast<float>(r));
      // Central differences give smooth normals across the grid.
      const Vector3 n = glm::normalize(
          Vector3((at(c - 1, r) - at(c + 1, r)) / (2.0f * dx), 1.0f, (at(c, r - 1) - at(c, r + 1)) / (2.0f * dz)));
      m.AddVertex(p, n,
                  {static_cast<float>(c) / static_cast<float>(cols), static_cast<float>(r) / static_cast<float>(rows)});
    }
  }
  const std::uint32_t row = static_cast<std::uint32_t>(cols) + 1;
  for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rows); ++r) {
    for (std::uint32_t c = 0; c < static_cast<std::uint32_t>(cols); ++c) {
      // With 10 columns a row is 11 vertices, so cell (2, 1) uses 13 and 14, and 24 and 25 in the
      // next row along +z.
      const std::uint32_t a = r * row + c, b = a + 1, d = a + row, e = d + 1;
      m.indices.insert(m.indices.end(), {a, d, b, b, d, e});
    }
  }
  m.Finish();
  return m;
}

}  // namespace engine::meshes
