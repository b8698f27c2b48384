/*
 * Turns characters into glyph boxes and atlas pixels on demand. LoadFontMap opens faces through
 * AddFont and sets the default and fallback names; Get then picks a face, looks for a cached glyph
 * and otherwise has Rasterise copy the bitmap into the shared pixel array. Glyphs are packed left
 * to right on shelves that stack downwards. Nothing is evicted, so the room used only grows.
 */
#include "engine/render/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

// FreeType reads the file itself (mapped, not copied: the CJK font is 5 MB)
// and checks every offset in it, so a damaged font is an error, not a crash.
struct FontAtlas::Face {
  std::string name;
  FT_Library library = nullptr;  // one per face; closing it closes the face too
  FT_Face face = nullptr;

  Face() = default;
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  ~Face() {
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

FontAtlas::FontAtlas() : pixels_(static_cast<std::size_t>(kSize) * kSize, 0) {
  // A solid white block at the corner: drawing untextured quads (text
  // underlines, UI rectangles) with the same shader samples it.
  pixels_[0] = 255;
}

// Defined here because destroying the unique_ptrs needs the complete Face type, which the header
// only declares.
FontAtlas::~FontAtlas() = default;

FontAtlas& FontAtlas::Shared() {
  static FontAtlas atlas;
  // Runs the load once, after atlas is constructed; a failed load is not retried.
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
      // AddFont stands left of && so that one bad font does not keep the later ones from being
      // tried.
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
  auto face = std::make_unique<Face>();
  face->name = std::move(name);
  FT_Error error = FT_Init_FreeType(&face->library);
  if (error == 0) error = FT_New_Face(face->library, file.c_str(), faceIndex, &face->face);
  if (error == FT_Err_Cannot_Open_Resource) {
    Log::Error("font '" + face->name + "': cannot read " + file);
    return false;
  }
  // Ascender to descender spans the raster height, as the layout's line metrics assume.
  FT_Size_RequestRec size{FT_SIZE_REQUEST_TYPE_REAL_DIM, 0, static_cast<FT_Long>(kRasterPixels * 64.0f), 0, 0};
  // face->face may only be read once error is known to be 0, so that test comes first. The
  // requested height is 40 * 64 = 2560 because FreeType counts in 1/64 pixel.
  if (error != 0 || face->face->ascender <= face->face->descender || FT_Request_Size(face->face, &size) != 0) {
    Log::Error("font '" + face->name + "': " + file + " is not a font");
    return false;
  }
  // The first face sets the line metrics for the whole atlas. With ascender 1600 and descender
  // -400, scale is 40 / 2000 = 0.02, giving ascent 32 and descent -8.
  if (faces_.empty()) {
    const FT_Face f = face->face;
    const float scale = kRasterPixels / static_cast<float>(f->ascender - f->descender);
    ascent_ = static_cast<float>(f->ascender) * scale;
    descent_ = static_cast<float>(f->descender) * scale;
    lineHeight_ = static_cast<float>(f->height) * scale;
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

// Tries the named font, or the default if the name is empty or unknown, then the fallbacks in map
// order. When none has the character the first choice still comes back, and Rasterise loads that
// face's missing-character glyph.
FontAtlas::Face* FontAtlas::FaceFor(std::string_view font, char32_t code) {
  Face* first = FindFace(font.empty() ? std::string_view(defaultFont_) : font);
  if (first == nullptr) first = FindFace(defaultFont_);
  if (first != nullptr && FT_Get_Char_Index(first->face, code) != 0) return first;
  for (const std::string& name : fallbacks_) {
    if (Face* f = FindFace(name); f != nullptr && FT_Get_Char_Index(f->face, code) != 0) return f;
  }
  return first != nullptr ? first : (faces_.empty() ? nullptr : faces_.front().get());
}

const Glyph& FontAtlas::Get(std::string_view font, char32_t code) {
  static const Glyph kBlank{};
  Face* face = FaceFor(font, code);
  if (face == nullptr) return kBlank;
  const std::uint64_t key =
      (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(face) & 0xffffffffu) << 32) | code;
  // References handed out stay valid: entries are never erased, and unordered_map does not move
  // them on a rehash.
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  return glyphs_.emplace(key, Rasterise(*face, code)).first->second;
}

Glyph FontAtlas::Rasterise(Face& face, char32_t code) {
  Glyph g;
  // Unhinted outlines: text is drawn scaled, so fitting them to this raster's pixels would not help.
  if (FT_Load_Char(face.face, code, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return g;
  const FT_GlyphSlot slot = face.face->glyph;
  // The advance is 16.16 fixed point, so 65536 stands for one pixel.
  g.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
  const int w = static_cast<int>(slot->bitmap.width), h = static_cast<int>(slot->bitmap.rows);
  if (w <= 0 || h <= 0) return g;  // a space
  constexpr int kPad = 2;
  // Starts a new shelf when the row is too short: at shelfX_ 2030 a width of 20 plus padding
  // reaches 2052, past 2048. The padding keeps neighbours apart under filtered sampling.
  if (shelfX_ + w + kPad > kSize) {
    shelfX_ = 1;
    shelfY_ += shelfHeight_ + kPad;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + kPad > kSize) {
    // g already holds its advance, so the text after a blank character keeps its spacing.
    if (!full_) Log::Warning("font atlas is full; further characters draw blank");
    full_ = true;
    return g;
  }
  for (int row = 0; row < h; ++row) {
    std::memcpy(&pixels_[static_cast<std::size_t>(shelfY_ + row) * kSize + static_cast<std::size_t>(shelfX_)],
                slot->bitmap.buffer + row * slot->bitmap.pitch, static_cast<std::size_t>(w));
  }
  const float inv = 1.0f / static_cast<float>(kSize);
  g.uvMin = {static_cast<float>(shelfX_) * inv, static_cast<float>(shelfY_) * inv};
  g.uvMax = {static_cast<float>(shelfX_ + w) * inv, static_cast<float>(shelfY_ + h) * inv};
  // bitmap_top counts upwards from the baseline: top 20 with h 25 puts boxMin.y at -5, below the
  // line.
  g.boxMin = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top - h)};
  g.boxMax = {static_cast<float>(slot->bitmap_left + w), static_cast<float>(slot->bitmap_top)};
  shelfX_ += w + kPad;
  shelfHeight_ = std::max(shelfHeight_, h);
  ++version_;
  return g;
}

}  // namespace engine
