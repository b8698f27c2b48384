/*
 * Answers a sprite's size, border and texture window from one of two sources: the run-time picture
 * it holds or, without one, the content path. Path lookups go through InfoOf, which reads the
 * size, then the border checked against that size, and keeps both in a static map. Failed reads
 * are kept too, so a bad path is not tried again.
 */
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
  // stbi_info reads the dimensions without decoding the pixels.
  if (file && stbi_info(file->string().c_str(), &width, &height, &channels) == 1) {
    return {static_cast<float>(width), static_cast<float>(height)};
  }
  Log::Error("sprite '" + path + "' is missing or not a picture");
  return Vector2(0.0f);
}

// Opposite insets may meet but not overlap: 12 and 12 fit a width of 24, not 23. Non-finite and
// negative insets are refused one by one, since a sum could hide a negative one.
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
  // A picture that could not be read has size zero, so any border other than zero is refused here
  // as well.
  if (!BorderFits(meta.border, size)) {
    Log::Error("sprite '" + path + "' has a border that does not fit its picture");
    return Vector4(0.0f);
  }
  return meta.border;
}

// The reference stays good while the map grows: unordered_map does not move its elements, and
// nothing is erased here.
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

Sprite Sprite::Create(PicturePtr picture, const Rect& rect, const Vector2& pivot) {
  Sprite sprite;
  if (!picture) return sprite;
  const Vector2 size = picture->size();
  // Both corners are clamped to the picture. On a 100 x 100 picture, a rectangle at x 50 that is
  // 80 wide keeps 50 to 100; one starting at x 120 collapses to no width and fails the test below.
  const Vector2 low = glm::clamp(Vector2(rect.xMin(), rect.yMin()), Vector2(0.0f), size);
  const Vector2 high = glm::clamp(Vector2(rect.xMax(), rect.yMax()), Vector2(0.0f), size);
  const bool inside =
      IsFinite(low.x) && IsFinite(low.y) && IsFinite(high.x) && IsFinite(high.y) && high.x > low.x && high.y > low.y;
  if (!inside) {
    Log::Error("sprite rectangle lies outside its " + std::to_string(picture->width()) + " x " +
               std::to_string(picture->height()) + " picture; the whole picture shows");
  }
  sprite.rect = inside ? Rect{low.x, low.y, high.x - low.x, high.y - low.y} : Rect{0.0f, 0.0f, size.x, size.y};
  sprite.pivot = pivot;
  // Moved last, because the size and the error text above still read the picture.
  sprite.picture = std::move(picture);
  return sprite;
}

Vector2 Sprite::Size() const {
  if (picture) return rect.size();
  return path.empty() ? Vector2(0.0f) : InfoOf(path).size;
}

Vector4 Sprite::Border() const { return picture || path.empty() ? Vector4(0.0f) : InfoOf(path).border; }

// For a 100 x 200 picture and the rectangle (0, 150, 50, 50), v is 1 - 200 / 200 = 0, the top row,
// and the window is (0, 0, 0.5, 0.25).
Rect Sprite::TextureWindow() const {
  if (!picture) return {0.0f, 0.0f, 1.0f, 1.0f};
  const Vector2 size = picture->size();
  // Texture rows run top down, the rectangle's y up from the bottom.
  return {rect.x / size.x, 1.0f - (rect.y + rect.height) / size.y, rect.width / size.x, rect.height / size.y};
}

}  // namespace engine
