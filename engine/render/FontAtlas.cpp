#include "engine/render/FontAtlas.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

struct FontAtlas::Face {
  std::string name;
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float scale = 1.0f;
};

FontAtlas::FontAtlas() : pixels_(static_cast<std::size_t>(kSize) * kSize, 0) {
  // A solid white block at the corner: drawing untextured quads (text
  // underlines, UI rectangles) with the same shader samples it.
  pixels_[0] = 255;
}

FontAtlas::~FontAtlas() = default;

FontAtlas& FontAtlas::Shared() {
  static FontAtlas atlas;
  static const bool loaded = atlas.LoadFontMap("fonts/fonts");
  (void)loaded;
  return atlas;
}

bool FontAtlas::LoadFontMap(std::string_view resourcePath) {
  const std::optional<std::string> text = Resources::LoadText(resourcePath);
  if (!text) {
    Log::Error("font map '" + std::string(resourcePath) + "' not found");
    return false;
  }
  try {
    const nlohmann::json map = nlohmann::json::parse(*text);
    bool ok = true;
    for (const auto& font : map.at("fonts")) {
      ok = AddFont(font.at("name").get<std::string>(), font.at("file").get<std::string>(), font.value("face", 0)) && ok;
    }
    defaultFont_ = map.value("default", std::string{});
    fallbacks_ = map.value("fallbacks", std::vector<std::string>{});
    return ok;
  } catch (const std::exception& e) {
    Log::Error("font map '" + std::string(resourcePath) + "': " + e.what());
    return false;
  }
}

bool FontAtlas::AddFont(std::string name, const std::string& file, int faceIndex) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("font '" + name + "': cannot read " + file);
    return false;
  }
  auto face = std::make_unique<Face>();
  face->name = std::move(name);
  face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), faceIndex);
  if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
    Log::Error("font '" + face->name + "': " + file + " is not a font");
    return false;
  }
  face->scale = stbtt_ScaleForPixelHeight(&face->info, kRasterPixels);
  if (faces_.empty()) {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * face->scale;
    descent_ = static_cast<float>(descent) * face->scale;
    lineHeight_ = static_cast<float>(ascent - descent + gap) * face->scale;
  }
  faces_.push_back(std::move(face));
  return true;
}

bool FontAtlas::HasFont(std::string_view name) const {
  for (const auto& f : faces_) {
    if (f->name == name) return true;
  }
  return false;
}

FontAtlas::Face* FontAtlas::FindFace(std::string_view name) {
  for (const auto& f : faces_) {
    if (f->name == name) return f.get();
  }
  return nullptr;
}

FontAtlas::Face* FontAtlas::FaceFor(std::string_view font, char32_t code) {
  const int cp = static_cast<int>(code);
  Face* first = FindFace(font.empty() ? std::string_view(defaultFont_) : font);
  if (first == nullptr) first = FindFace(defaultFont_);
  if (first != nullptr && stbtt_FindGlyphIndex(&first->info, cp) != 0) return first;
  for (const std::string& name : fallbacks_) {
    if (Face* f = FindFace(name); f != nullptr && stbtt_FindGlyphIndex(&f->info, cp) != 0) return f;
  }
  return first != nullptr ? first : (faces_.empty() ? nullptr : faces_.front().get());
}

const Glyph& FontAtlas::Get(std::string_view font, char32_t code) {
  static const Glyph kBlank{};
  Face* face = FaceFor(font, code);
  if (face == nullptr) return kBlank;
  const std::uint64_t key =
      (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(face) & 0xffffffffu) << 32) | code;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  return glyphs_.emplace(key, Rasterise(*face, code)).first->second;
}

Glyph FontAtlas::Rasterise(Face& face, char32_t code) {
  Glyph g;
  const int index = stbtt_FindGlyphIndex(&face.info, static_cast<int>(code));
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&face.info, index, &advance, &bearing);
  g.advance = static_cast<float>(advance) * face.scale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&face.info, index, face.scale, face.scale, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return g;  // a space
  constexpr int kPad = 2;
  if (shelfX_ + w + kPad > kSize) {
    shelfX_ = 1;
    shelfY_ += shelfHeight_ + kPad;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + kPad > kSize) {
    if (!full_) Log::Warning("font atlas is full; further characters draw blank");
    full_ = true;
    return g;
  }
  stbtt_MakeGlyphBitmap(&face.info,
                        &pixels_[static_cast<std::size_t>(shelfY_) * kSize + static_cast<std::size_t>(shelfX_)], w, h,
                        kSize, face.scale, face.scale, index);
  const float inv = 1.0f / static_cast<float>(kSize);
  g.uvMin = {static_cast<float>(shelfX_) * inv, static_cast<float>(shelfY_) * inv};
  g.uvMax = {static_cast<float>(shelfX_ + w) * inv, static_cast<float>(shelfY_ + h) * inv};
  g.boxMin = {static_cast<float>(x0), static_cast<float>(-y1)};
  g.boxMax = {static_cast<float>(x1), static_cast<float>(-y0)};
  shelfX_ += w + kPad;
  shelfHeight_ = std::max(shelfHeight_, h);
  ++version_;
  return g;
}

}  // namespace engine
