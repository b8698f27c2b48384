#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One glyph in the atlas: its place in the texture (uv, y down), its box
// relative to the pen on the baseline (pixels at the raster size, y up) and
// how far it moves the pen.
struct Glyph {
  Vector2 uvMin{0.0f}, uvMax{0.0f};
  Vector2 boxMin{0.0f}, boxMax{0.0f};
  float advance = 0.0f;
};

// The game's fonts from the font map (content/fonts/fonts.json: names to
// font files of the Debian font packages) rasterised into one grey-scale
// atlas. Glyphs are made the first time a string needs them, so only the
// characters the game actually draws take room — never whole CJK blocks.
// A character missing from a font comes from the map's fallback fonts.
class FontAtlas {
public:
  static constexpr int kSize = 2048;
  static constexpr float kRasterPixels = 40.0f;

  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // The one atlas of the run (reads the font map on first use).
  static FontAtlas& Shared();

  // False (with an error line) when the map or a font file is unreadable.
  bool LoadFontMap(std::string_view resourcePath);
  bool AddFont(std::string name, const std::string& file, int faceIndex = 0);
  bool HasFont(std::string_view name) const;

  // The glyph for a character in the named font (empty: the default); a
  // blank box when no font has it.
  const Glyph& Get(std::string_view font, char32_t code);
  // The centre of the white corner texel.
  static Vector2 whiteUv() { return Vector2(0.5f / kSize); }
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineHeight() const { return lineHeight_; }

  // The pixels (kSize x kSize, one byte each) and a version that grows with
  // every change, so each renderer knows when its copy is stale.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::uint64_t version() const { return version_; }
  std::size_t glyphCount() const { return glyphs_.size(); }

private:
  struct Face;
  Face* FindFace(std::string_view name);
  Face* FaceFor(std::string_view font, char32_t code);
  Glyph Rasterise(Face& face, char32_t code);

  std::vector<std::unique_ptr<Face>> faces_;
  std::vector<std::string> fallbacks_;
  std::string defaultFont_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::vector<std::uint8_t> pixels_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  float ascent_ = 32.0f, descent_ = -8.0f, lineHeight_ = 46.0f;
  std::uint64_t version_ = 1;
  bool full_ = false;
};

}  // namespace engine
