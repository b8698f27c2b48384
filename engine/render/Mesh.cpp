#include "engine/render/Mesh.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

std::uint32_t Index(std::size_t i) { return static_cast<std::uint32_t>(i); }

void AddVertex(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
}

// A lathe around the y axis: rings of (radius, y, normal) profiles.
struct ProfilePoint {
  float radius;
  float y;
  Vector2 normal;  // (radial, y)
  float v;
};

void Lathe(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
  const std::size_t base = m.positions.size();
  for (const ProfilePoint& p : profile) {
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const float c = std::cos(a), sn = std::sin(a);
      AddVertex(m, {p.radius * c, p.y, p.radius * sn},
                glm::normalize(Vector3(p.normal.x * c, p.normal.y, p.normal.x * sn)),
                {static_cast<float>(s) / static_cast<float>(segments), 1.0f - p.v});
    }
  }
  const std::size_t row = static_cast<std::size_t>(segments) + 1;
  for (std::size_t r = 0; r + 1 < profile.size(); ++r) {
    for (std::size_t s = 0; s < static_cast<std::size_t>(segments); ++s) {
      const std::size_t a = base + r * row + s, b = a + 1, c = a + row, d = c + 1;
      // Profiles run bottom to top; this winding faces outwards.
      m.indices.insert(m.indices.end(), {Index(a), Index(c), Index(b), Index(b), Index(c), Index(d)});
    }
  }
}

void Disc(Mesh& m, float y, float radius, int segments, bool up) {
  const std::size_t centre = m.positions.size();
  const Vector3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
  AddVertex(m, {0.0f, y, 0.0f}, n, {0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    AddVertex(m, {radius * std::cos(a), y, radius * std::sin(a)}, n,
              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (int s = 0; s < segments; ++s) {
    const std::uint32_t a = Index(centre + 1 + static_cast<std::size_t>(s)), b = a + 1;
    if (up) {
      m.indices.insert(m.indices.end(), {Index(centre), b, a});
    } else {
      m.indices.insert(m.indices.end(), {Index(centre), a, b});
    }
  }
}

}  // namespace

void Mesh::Finish() {
  static std::atomic<std::uint64_t> next{1};
  id = next++;
  if (positions.empty()) return;
  boundsMin = boundsMax = positions.front();
  for (const Vector3& p : positions) {
    boundsMin = glm::min(boundsMin, p);
    boundsMax = glm::max(boundsMax, p);
  }
}

namespace meshes {

Mesh Box() {
  Mesh m;
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : normals) {
    // u runs to the viewer's right and v downwards, for someone facing the
    // face from outside, so pictures read the right way round.
    const Vector3 up = std::abs(n.y) > 0.5f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Vector3 right = glm::cross(n, up);
    const Vector3 u = glm::cross(up, n), v = glm::cross(n, u);  // u x v = n: counter-clockwise around n
    const std::size_t base = m.positions.size();
    const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const Vector2& c : corners) {
      const Vector3 p = 0.5f * (n + c.x * u + c.y * v);
      AddVertex(m, p, n, {glm::dot(p, right) + 0.5f, 0.5f - glm::dot(p, up)});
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
  for (int r = 0; r <= ringsPerCap; ++r) {
    const float a = (kPi / 2.0f) * static_cast<float>(r) / static_cast<float>(ringsPerCap);
    profile.push_back({radius * std::cos(a), half + radius * std::sin(a), {std::cos(a), std::sin(a)}, 0.0f});
  }
  for (ProfilePoint& p : profile) p.v = (p.y + 1.0f) * 0.5f;
  Lathe(m, profile, segments);
  m.Finish();
  return m;
}

Mesh Cylinder(int segments) {
  Mesh m;
  Lathe(m, {{0.5f, -1.0f, {1, 0}, 0.0f}, {0.5f, 1.0f, {1, 0}, 1.0f}}, segments);
  Disc(m, 1.0f, 0.5f, segments, true);
  Disc(m, -1.0f, 0.5f, segments, false);
  m.Finish();
  return m;
}

Mesh Plane() {
  const std::vector<float> flat(11 * 11, 0.0f);
  return HeightField(flat, 10, 10, {10.0f, 10.0f});
}

Mesh Quad() {
  Mesh m;
  const Vector3 n(0, 0, -1);
  AddVertex(m, {-0.5f, -0.5f, 0}, n, {0, 1});
  AddVertex(m, {0.5f, -0.5f, 0}, n, {1, 1});
  AddVertex(m, {0.5f, 0.5f, 0}, n, {1, 0});
  AddVertex(m, {-0.5f, 0.5f, 0}, n, {0, 0});
  // Seen from -z (in front of the quad) these run counter-clockwise.
  m.indices = {0, 2, 1, 0, 3, 2};
  m.Finish();
  return m;
}

Mesh HeightField(const std::vector<float>& heights, int cols, int rows, const Vector2& size) {
  Mesh m;
  if (cols < 1 || rows < 1 || heights.size() < static_cast<std::size_t>((cols + 1) * (rows + 1))) {
    m.Finish();
    return m;
  }
  const float dx = size.x / static_cast<float>(cols), dz = size.y / static_cast<float>(rows);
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
      AddVertex(m, p, n,
                {static_cast<float>(c) / static_cast<float>(cols), static_cast<float>(r) / static_cast<float>(rows)});
    }
  }
  const std::uint32_t row = static_cast<std::uint32_t>(cols) + 1;
  for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rows); ++r) {
    for (std::uint32_t c = 0; c < static_cast<std::uint32_t>(cols); ++c) {
      const std::uint32_t a = r * row + c, b = a + 1, d = a + row, e = d + 1;
      m.indices.insert(m.indices.end(), {a, d, b, b, d, e});
    }
  }
  m.Finish();
  return m;
}

namespace {

bool ReadFloats(std::string_view line, float* out, int count) {
  const char* p = line.data();
  const char* end = line.data() + line.size();
  for (int i = 0; i < count; ++i) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    const auto [next, ec] = std::from_chars(p, end, out[i]);
    if (ec != std::errc()) return false;
    p = next;
  }
  return true;
}

}  // namespace

bool ParseObj(std::string_view text, Mesh& out, std::string& error) {
  std::vector<Vector3> v, vn;
  std::vector<Vector2> vt;
  Mesh m;
  std::map<std::tuple<int, int, int>, std::uint32_t> corners;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto fail = [&](const char* what) {
      error = "line " + std::to_string(lineNumber) + ": " + what;
      return false;
    };
    if (line.starts_with("v ")) {
      float f[3];
      if (!ReadFloats(line.substr(2), f, 3)) return fail("bad vertex");
      v.emplace_back(f[0], f[1], f[2]);
    } else if (line.starts_with("vt ")) {
      float f[2];
      if (!ReadFloats(line.substr(3), f, 2)) return fail("bad texture coordinate");
      vt.emplace_back(f[0], 1.0f - f[1]);  // OBJ counts v from the bottom; our pictures from the top
    } else if (line.starts_with("vn ")) {
      float f[3];
      if (!ReadFloats(line.substr(3), f, 3)) return fail("bad normal");
      vn.emplace_back(f[0], f[1], f[2]);
    } else if (line.starts_with("f ")) {
      std::vector<std::uint32_t> face;
      std::string_view rest = line.substr(2);
      while (!rest.empty()) {
        const std::size_t sp = rest.find_first_of(" \t");
        const std::string_view word = rest.substr(0, sp);
        rest = sp == std::string_view::npos ? std::string_view{} : rest.substr(sp + 1);
        if (word.empty()) continue;
        int idx[3] = {0, 0, 0};
        std::string_view part = word;
        for (int k = 0; k < 3 && !part.empty(); ++k) {
          const std::size_t slash = part.find('/');
          const std::string_view num = part.substr(0, slash);
          if (!num.empty() && std::from_chars(num.data(), num.data() + num.size(), idx[k]).ec != std::errc())
            return fail("bad face");
          part = slash == std::string_view::npos ? std::string_view{} : part.substr(slash + 1);
        }
        auto resolve = [](int i, std::size_t n) { return i < 0 ? static_cast<int>(n) + i : i - 1; };
        const int pi = resolve(idx[0], v.size()), ti = idx[1] ? resolve(idx[1], vt.size()) : -1,
                  ni = idx[2] ? resolve(idx[2], vn.size()) : -1;
        if (pi < 0 || pi >= static_cast<int>(v.size()) || ti >= static_cast<int>(vt.size()) ||
            ni >= static_cast<int>(vn.size())) {
          return fail("face index out of range");
        }
        const auto key = std::make_tuple(pi, ti, ni);
        auto [it, added] = corners.try_emplace(key, Index(m.positions.size()));
        if (added) {
          AddVertex(m, v[static_cast<std::size_t>(pi)], ni >= 0 ? vn[static_cast<std::size_t>(ni)] : Vector3(0.0f),
                    ti >= 0 ? vt[static_cast<std::size_t>(ti)] : Vector2(0.0f));
        }
        face.push_back(it->second);
      }
      if (face.size() < 3) return fail("face with fewer than three corners");
      for (std::size_t i = 1; i + 1 < face.size(); ++i)
        m.indices.insert(m.indices.end(), {face[0], face[i], face[i + 1]});
    }
  }
  if (m.indices.empty()) {
    error = "no faces";
    return false;
  }
  // Files without normals get flat-ish ones from their faces.
  if (vn.empty()) {
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      const Vector3& a = m.positions[m.indices[i]];
      const Vector3 n = glm::cross(m.positions[m.indices[i + 1]] - a, m.positions[m.indices[i + 2]] - a);
      for (int k = 0; k < 3; ++k) m.normals[m.indices[i + static_cast<std::size_t>(k)]] += n;
    }
  }
  for (Vector3& n : m.normals) n = glm::length(n) > 1e-12f ? glm::normalize(n) : Vector3(0, 1, 0);
  m.Finish();
  out = std::move(m);
  return true;
}

}  // namespace meshes

namespace {

struct Cache {
  std::mutex mutex;
  std::map<std::string, MeshPtr, std::less<>> meshes;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

MeshPtr Build(std::string_view name) {
  if (name == "Box") return std::make_shared<Mesh>(meshes::Box());
  if (name == "Sphere") return std::make_shared<Mesh>(meshes::Sphere());
  if (name == "Capsule") return std::make_shared<Mesh>(meshes::Capsule());
  if (name == "Cylinder") return std::make_shared<Mesh>(meshes::Cylinder());
  if (name == "Plane") return std::make_shared<Mesh>(meshes::Plane());
  if (name == "Quad") return std::make_shared<Mesh>(meshes::Quad());
  std::optional<std::filesystem::path> file = Resources::Locate(name);
  if (!file) file = Resources::Locate(std::string(name) + ".obj");
  std::optional<std::string> text;
  if (file) text = Resources::LoadText(file->lexically_relative(Resources::Root()).generic_string());
  if (!text) {
    Log::Error("mesh '" + std::string(name) + "' not found");
    return nullptr;
  }
  Mesh m;
  std::string error;
  if (!meshes::ParseObj(*text, m, error)) {
    Log::Error("mesh '" + std::string(name) + "': " + error);
    return nullptr;
  }
  return std::make_shared<Mesh>(std::move(m));
}

}  // namespace

MeshPtr MeshLibrary::Get(std::string_view name) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  if (auto it = cache.meshes.find(name); it != cache.meshes.end()) return it->second;
  MeshPtr mesh = Build(name);
  cache.meshes.emplace(std::string(name), mesh);  // a failure is remembered too: one error line
  return mesh;
}

void MeshLibrary::Clear() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  cache.meshes.clear();
}

}  // namespace engine
