/*
 * Fills the end panel from the current GameMenu whenever the panel is enabled. The menu stores the
 * result and the awards in OnEnd before it switches to the panel, so they are ready to read here.
 */
#include "game/menus/FinalInfo.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/locale/XLocalization.h"
#include "game/menus/GameMenu.h"
#include "game/menus/LevelsManager.h"

namespace game {
namespace {

// A value's label and the row holding it (the label's parent).
void ShowValue(engine::Text* label, int value) {
  if (label == nullptr) return;
  label->SetText(std::to_string(value));
  engine::Transform* row = label->transform().parent();
  // A label without a parent acts as its own row, so it can still be hidden.
  engine::GameObject& rowObject = row != nullptr ? row->gameObject() : label->gameObject();
  rowObject.SetActive(value > 0);
}

}  // namespace

void FinalInfo::Fields(engine::FieldVisitor& v) {
  v("winMessage", winMessage);
  v("lostMessage", lostMessage);
  v("nextLevelButton", nextLevelButton);
  v("finalLabel", finalLabel);
  v("goldLabel", goldLabel);
  v("xpLabel", xpLabel);
}

void FinalInfo::OnEnable() {
  const GameMenu* menu = GameMenu::Instance();
  if (menu == nullptr) return;
  if (engine::GameObject* next = nextLevelButton.Get()) {
    // Needs a win, a level after this one and a level list.
    next->SetActive(menu->Won() && !GameMenu::IsLastLevel() && LevelsManager::HasLevels());
  }
  // The message fields serve as lookup keys for the localization, not as final text.
  if (engine::Text* label = finalLabel.Get()) label->SetText(XLocalization::Get(menu->Won() ? winMessage : lostMessage));
  ShowValue(goldLabel.Get(), menu->Gold());
  ShowValue(xpLabel.Get(), menu->XP());
}

}  // namespace game
