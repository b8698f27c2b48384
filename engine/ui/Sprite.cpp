#include "engine/ui/Sprite.h"

#include <stb_image.h>

#include <unordered_map>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

struct SpriteMeta {
  Vector4 border{0.0f};

  void Fields(FieldVisitor& v) { v("border", border); }
};

struct SpriteInfo {
  Vector2 size{0.0f};
  Vector4 border{0.0f};
};

Vector2 ReadSize(const std::string& path) {
  int width = 0, height = 0, channels = 0;
  const auto file = Resources::Locate(path);
  if (file && stbi_info(file->string().c_str(), &width, &height, &channels) == 1) {
    return {static_cast<float>(width), static_cast<float>(height)};
  }
  Log::Error("sprite '" + path + "' is missing or not a picture");
  return Vector2(0.0f);
}

bool BorderFits(const Vector4& border, const Vector2& size) {
  for (int i = 0; i < 4; ++i) {
    if (!IsFinite(border[i]) || border[i] < 0.0f) return false;
  }
  return border.x + border.z <= size.x && border.y + border.w <= size.y;
}

Vector4 ReadBorder(const std::string& path, const Vector2& size) {
  const std::string metaPath = path + ".meta";
  // Most pictures have no record: they are plain stretched images.
  if (!Resources::Locate(metaPath)) return Vector4(0.0f);
  SpriteMeta meta;
  if (!Resources::LoadRecord(metaPath, meta)) return Vector4(0.0f);
  if (!BorderFits(meta.border, size)) {
    Log::Error("sprite '" + path + "' has a border that does not fit its picture");
    return Vector4(0.0f);
  }
  return meta.border;
}

const SpriteInfo& InfoOf(const std::string& path) {
  // Pictures and their records do not change while the game runs, so each
  // is read once.
  static std::unordered_map<std::string, SpriteInfo> known;
  if (auto it = known.find(path); it != known.end()) return it->second;
  SpriteInfo info;
  info.size = ReadSize(path);
  info.border = ReadBorder(path, info.size);
  return known.emplace(path, info).first->second;
}

}  // namespace

Vector2 Sprite::Size() const { return path.empty() ? Vector2(0.0f) : InfoOf(path).size; }

Vector4 Sprite::Border() const { return path.empty() ? Vector4(0.0f) : InfoOf(path).border; }

}  // namespace engine
