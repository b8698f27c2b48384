#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
}

namespace game {

// The stars of the finished level on the end panel. Each showing of the
// panel stores the result as the level's stars: the last result counts,
// not the best one, so a death leaves the level at no stars.
class Stars : public engine::Component {
public:
  std::vector<engine::Ref<engine::Image>> stars;
  engine::Sprite empty;
  engine::Sprite fill;

  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;

  // The first `count` images show `fill`, the others `empty`.
  static void Show(const std::vector<engine::Ref<engine::Image>>& images, int count, const engine::Sprite& fill,
                   const engine::Sprite& empty);
};

}  // namespace game
