/*
 * Fills the level grid with one button per level when it starts, unless the scene supplies its
 * own. The buttons get their index and star setting here; their own Start() later reads the
 * level's state by that index.
 */
#include "game/menus/LevelsUI.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/menus/LevelButton.h"
#include "game/menus/LevelsManager.h"
#include "game/meta/MetaWindow.h"

namespace game {

void LevelsUI::Fields(engine::FieldVisitor& v) {
  v("customLevelsGrid", customLevelsGrid);
  v("levelButton", levelButton);
  v("container", container);
}

void LevelsUI::Start() {
  if (customLevelsGrid) return;
  engine::GameObject* parent = container.Get();
  engine::Transform& list = parent != nullptr ? parent->transform() : transform();
  const int count = LevelsManager::LevelsCount();
  for (int i = 0; i < count; ++i) {
    engine::GameObject* made = AddListEntry(levelButton, list);
    if (made == nullptr) return;
    made->SetName("level" + std::to_string(i + 1));
    // Set on each copy before its first frame reads them, so the shared
    // template stays as loaded.
    if (auto* button = made->GetComponent<LevelButton>()) {
      // Index from 0, while the object's name counts from 1: the third button is "level3" with
      // levelID 2.
      button->levelID = i;
      button->useStars = LevelsManager::UseStars();
    }
  }
}

}  // namespace game
