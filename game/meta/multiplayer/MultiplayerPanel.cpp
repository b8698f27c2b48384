/*
 * Keeps at most one leaderboard window registered and manages its life from creation to
 * destruction. ShowLeaderboard instantiates the template, and Awake registers the new panel in
 * instance_ and canvas_, which the static calls then use. Closing destroys the whole window, so
 * the next showing builds it, and its rows, anew. Like the other windows it pauses the game on
 * showing and leaves the pause for Hud::Update to lift.
 */
#include "game/meta/multiplayer/MultiplayerPanel.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/meta/MetaWindow.h"
#include "game/meta/achievements/AchievementsUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowTemplate.h"

namespace game {

void MultiplayerPanel::Fields(engine::FieldVisitor& v) {
  v("closeButton", closeButton);
  v("achievementsButton", achievementsButton);
}

void MultiplayerPanel::ShowLeaderboard() {
  // A board that is already open is not made again, just brought to the front below.
  if (!instance_) {
    engine::GameObject* prototype = engine::Resources::LoadTemplate(kTemplate);
    if (prototype != nullptr) {
      engine::GameObject* made = engine::Instantiate(*prototype);
      made->transform().SetLocalScale(engine::Vector3(1.0f));
      made->transform().SetAsLastSibling();
    } else {
      engine::Log::Error(std::string("leaderboard template '") + kTemplate + "' is missing");
    }
  }
  PauseGame();
  if (engine::Canvas* window = canvas_.Get()) UIManager::SetToFront(*window);
}

void MultiplayerPanel::CloseLeaderBoard() {
  MultiplayerPanel* panel = instance_.Get();
  if (panel == nullptr) return;
  panel->Close();
  if (engine::Canvas* window = canvas_.Get()) UIManager::Remove(*window);
}

void MultiplayerPanel::Awake() {
  // A second panel removes itself and returns before it can overwrite the shared instance_ and
  // canvas_ of the first.
  if (instance_ && instance_.Get() != this) {
    engine::Destroy(&transform().root().gameObject());
    return;
  }
  instance_ = this;
  canvas_ = WindowCanvas(transform().root().gameObject());
  if (engine::Canvas* window = canvas_.Get()) UIManager::SetToFront(*window);
  if (engine::Button* b = closeButton.Get()) closeClick_ = b->onClick.Subscribe([this] { Close(); });
  if (engine::Button* b = achievementsButton.Get()) {
    achievementsClick_ = b->onClick.Subscribe([this] { AchievementsButton(); });
  }
}

void MultiplayerPanel::Update() {
  // Close clears instance_, so a panel already closed no longer answers the back key.
  if (instance_.Get() == this && BackKeyOnTop(canvas_.Get())) Close();
}

void MultiplayerPanel::Close() {
  // Makes a repeated Close on a destroyed panel harmless.
  if (IsDestroyed()) return;
  if (engine::Canvas* window = canvas_.Get()) UIManager::Remove(*window);
  // Cleared here so that ShowLeaderboard builds a new window; the test keeps another panel from
  // clearing the current one's entry.
  if (instance_.Get() == this) instance_ = nullptr;
  engine::Destroy(&transform().root().gameObject());
}

void MultiplayerPanel::AchievementsButton() {
  // Uses the screen that Hud::Start ensured and does nothing if there is none. The board stays
  // open.
  if (AchievementsUI* screen = AchievementsUI::Instance()) screen->ShowProfileWindow();
}

}  // namespace game
