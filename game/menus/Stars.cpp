#include "game/menus/Stars.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/menus/GameMenu.h"
#include "game/menus/LevelsManager.h"

namespace game {

void Stars::Fields(engine::FieldVisitor& v) {
  v("stars", stars);
  v("empty", empty);
  v("fill", fill);
}

void Stars::Show(const std::vector<engine::Ref<engine::Image>>& images, int count, const engine::Sprite& fill,
                 const engine::Sprite& empty) {
  for (std::size_t i = 0; i < images.size(); ++i) {
    if (engine::Image* image = images[i].Get()) image->sprite = static_cast<int>(i) < count ? fill : empty;
  }
}

void Stars::OnEnable() {
  if (!LevelsManager::UseStars()) {
    gameObject().SetActive(false);
    return;
  }
  // Only an ended game has a result: a panel shown before (a scene that
  // starts with it active) must not store the "no result" as no stars.
  const GameMenu* menu = GameMenu::Instance();
  if (menu == nullptr || menu->state != GameMenu::State::Complete) return;
  const int earned = std::clamp(menu->Progress(), 0, static_cast<int>(stars.size()));
  Show(stars, earned, fill, empty);
  LevelsManager::SetProgress(LevelsManager::CurrentLevel(), earned);
}

}  // namespace game
