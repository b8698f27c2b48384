#include "engine/ui/Sprite.h"

#include <stb_image.h>

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

Vector2 Sprite::Size() const {
  if (path.empty()) return Vector2(0.0f);
  // Pictures do not change while the game runs, so each is read once.
  static std::unordered_map<std::string, Vector2> sizes;
  if (auto known = sizes.find(path); known != sizes.end()) return known->second;
  Vector2 size(0.0f);
  int width = 0, height = 0, channels = 0;
  const auto file = Resources::Locate(path);
  if (file && stbi_info(file->string().c_str(), &width, &height, &channels) == 1) {
    size = Vector2(static_cast<float>(width), static_cast<float>(height));
  } else {
    Log::Error("sprite '" + path + "' is missing or not a picture");
  }
  sizes.emplace(path, size);
  return size;
}

}  // namespace engine
