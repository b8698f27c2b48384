/*
 * Keeps a single character screen: Show() reuses the open window or makes one from the template,
 * and pauses the game either way. Awake() binds the canvas and the close button; that button and
 * the back key both end in Close().
 */
#include "game/meta/profile/CharacterWindow.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/meta/MetaWindow.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowTemplate.h"

namespace game {

void CharacterWindow::Fields(engine::FieldVisitor& v) { v("closeButton", closeButton); }

CharacterWindow* CharacterWindow::Show() {
  CharacterWindow* window = instance_.Get();
  if (window == nullptr) {
    engine::GameObject* made = OpenWindowTemplate(kTemplate);
    window = made ? made->GetComponentInChildren<CharacterWindow>(true) : nullptr;
    if (window == nullptr) return nullptr;
    instance_ = window;
  }
  if (engine::Canvas* canvas = window->canvas_.Get()) UIManager::SetToFront(*canvas);
  PauseGame();
  return window;
}

void CharacterWindow::Awake() {
  canvas_ = WindowCanvas(transform().root().gameObject());
  if (engine::Button* button = closeButton.Get()) closeClick_ = button->onClick.Subscribe([this] { Close(); });
}

void CharacterWindow::Update() {
  if (BackKeyOnTop(canvas_.Get())) Close();
}

void CharacterWindow::Close() {
  // Without this, a repeated call would close the same window twice.
  if (IsDestroyed()) return;
  // Cleared at once, so the next Show() builds a fresh window instead of reusing this one.
  if (instance_.Get() == this) instance_ = nullptr;
  CloseWindow(transform().root().gameObject());
}

}  // namespace game
