/*
 * Reads OBJ text line by line into lists of positions, texture coordinates and normals, and turns
 * each face into indexed triangles. Faces look up the lists as filled so far, so a vertex must
 * come before the face that uses it. Lines that start with anything but the four handled keywords
 * are skipped. After the last line, missing normals are worked out from the triangles and all
 * normals are brought to unit length.
 */
#include "engine/render/ObjFile.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace engine::meshes {
namespace {

// Reads `count` numbers separated by spaces or tabs and ignores whatever follows them. On failure
// `out` may be partly filled.
bool ReadFloats(std::string_view line, float* out, int count) {
  const char* p = line.data();
  const char* end = line.data() + line.size();
  for (int i = 0; i < count; ++i) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    // from_chars does not skip leading blanks itself, hence the loop before it.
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
  // Corners that agree in position, texture and normal share one vertex. The same position with
  // another normal becomes a second vertex, which keeps hard edges hard.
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
        // Missing parts stay 0: "7//3" yields 7, 0, 3, and "7" yields 7, 0, 0.
        for (int k = 0; k < 3 && !part.empty(); ++k) {
          const std::size_t slash = part.find('/');
          const std::string_view num = part.substr(0, slash);
          if (!num.empty() && std::from_chars(num.data(), num.data() + num.size(), idx[k]).ec != std::errc())
            return fail("bad face");
          part = slash == std::string_view::npos ? std::string_view{} : part.substr(slash + 1);
        }
        // 1-based from the front, negative from the back; 0 (not given) resolves to -1, "none".
        auto resolve = [](int i, std::size_t n) { return i < 0 ? static_cast<int>(n) + i : i - 1; };
        auto outside = [](int i, std::size_t n) { return i < 0 || i >= static_cast<int>(n); };
        // With 8 positions read, index 1 becomes 0 and -1 becomes 7, the latest one.
        const int pi = resolve(idx[0], v.size()), ti = resolve(idx[1], vt.size()), ni = resolve(idx[2], vn.size());
        // The position is required, so an index of 0 fails here; texture and normal are checked
        // only when given.
        if (outside(pi, v.size()) || (idx[1] != 0 && outside(ti, vt.size())) ||
            (idx[2] != 0 && outside(ni, vn.size()))) {
          return fail("face index out of range");
        }
        auto [it, added] = corners.try_emplace(std::make_tuple(pi, ti, ni), 0);
        if (added) {
          it->second =
              m.AddVertex(v[static_cast<std::size_t>(pi)], ni >= 0 ? vn[static_cast<std::size_t>(ni)] : Vector3(0.0f),
                          ti >= 0 ? vt[static_cast<std::size_t>(ti)] : Vector2(0.0f));
        }
        face.push_back(it->second);
      }
      if (face.size() < 3) return fail("face with fewer than three corners");
      // A five-cornered face becomes corners (0, 1, 2), (0, 2, 3) and (0, 3, 4), which covers the
      // polygon properly when it is convex.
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
    // The cross product is as long as twice the triangle's area, so large faces weigh more in the
    // sum at a shared vertex.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      const Vector3& a = m.positions[m.indices[i]];
      const Vector3 n = glm::cross(m.positions[m.indices[i + 1]] - a, m.positions[m.indices[i + 2]] - a);
      for (int k = 0; k < 3; ++k) m.normals[m.indices[i + static_cast<std::size_t>(k)]] += n;
    }
  }
  // A zero sum, from a degenerate face or a corner without a normal in a file that has some,
  // cannot be normalised and points up instead.
  for (Vector3& n : m.normals) n = glm::length(n) > 1e-12f ? glm::normalize(n) : Vector3(0, 1, 0);
  m.Finish();
  // `out` is written only here, so a failed parse leaves the caller's mesh untouched.
  out = std::move(m);
  return true;
}

}  // namespace engine::meshes
