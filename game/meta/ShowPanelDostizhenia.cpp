/*
 * A click on the button beside this component flips the panel between shown and hidden.
 */
#include "game/meta/ShowPanelDostizhenia.h"

#include "engine/core/Fields.h"
#include "engine/ui/Button.h"

namespace game {

void ShowPanelDostizhenia::Fields(engine::FieldVisitor& v) { v("panel", panel); }

void ShowPanelDostizhenia::Start() {
  // The subscription is kept in click_; without a Button nothing is connected.
  if (auto* button = GetComponent<engine::Button>()) click_ = button->onClick.Subscribe([this] { OnClick(); });
}

void ShowPanelDostizhenia::OnClick() {
  if (engine::GameObject* target = panel.Get()) target->SetActive(!target->activeSelf());
}

}  // namespace game
