#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/ButtonClickHandler.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// A button of the level grid: its number and stars when the level is
// unlocked, a lock when it is not. A click on an unlocked one loads the
// level; a locked one ignores clicks.
class LevelButton : public engine::ButtonClickHandler {
public:
  int levelID = 0;
  bool unlocked = false;
  engine::Sprite unlockImage;
  engine::Sprite lockImage;
  bool useStars = false;
  std::vector<engine::Ref<engine::Image>> stars;
  engine::Sprite empty;
  engine::Sprite fill;
  // Taken from its children on the first frame when not set.
  engine::Ref<engine::Text> levelLabel;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  // Reads the level's unlock state and stars from the store and shows them.
  void GetLevelInfo();

protected:
  void OnButtonClick() override;
};

}  // namespace game
