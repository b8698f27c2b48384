/*
 * Shows one level's number, stars and lock state, and loads that level on a click. Start() finds
 * the label and then calls GetLevelInfo(), which copies the unlock state from LevelsManager. The
 * click handler goes by that copy, so a change in the store counts after the next GetLevelInfo().
 */
#include "game/menus/LevelButton.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/LevelsManager.h"
#include "game/menus/MainMenu.h"
#include "game/menus/Stars.h"

namespace game {

void LevelButton::Fields(engine::FieldVisitor& v) {
  v("levelID", levelID);
  v("unlocked", unlocked);
  v("unlockImage", unlockImage);
  v("lockImage", lockImage);
  v("useStars", useStars);
  v("stars", stars);
  v("empty", empty);
  v("fill", fill);
  v("levelLabel", levelLabel);
}

void LevelButton::Start() {
  if (!levelLabel) levelLabel = GetComponentInChildren<engine::Text>(true);
  GetLevelInfo();
}

void LevelButton::GetLevelInfo() {
  unlocked = LevelsManager::GetStatus(levelID);
  if (engine::Text* label = levelLabel.Get()) {
    // Levels count from 0 in code and from 1 on screen: levelID 4 shows as 5.
    label->SetText(std::to_string(levelID + 1));
    label->gameObject().SetActive(unlocked);
  }
  const bool showStars = useStars && unlocked;
  for (const engine::Ref<engine::Image>& star : stars) {
    if (engine::Image* image = star.Get()) image->gameObject().SetActive(showStars);
  }
  if (showStars) Stars::Show(stars, LevelsManager::GetProgress(levelID), fill, empty);
  if (auto* image = GetComponent<engine::Image>()) image->sprite = unlocked ? unlockImage : lockImage;
}

void LevelButton::OnButtonClick() {
  if (!unlocked) return;
  // The loading panel goes up first because it carries the loader that LoadGameLevel() looks for.
  if (MainMenu* menu = MainMenu::Instance()) menu->ChangeState(MainMenu::State::Loading);
  LevelsManager::LoadGameLevel(levelID);
}

}  // namespace game
