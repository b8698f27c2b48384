/*
 * Drives a level's menu as a state machine: ChangeState shows the panels that belong to the new
 * state and hides the others. A player's death or an outside call enters through OnEnd, which pays
 * the awards and then either offers a revive or starts the delayed end panel. Update sets the
 * pause from the state and maps Escape to a step, but only while this menu is the top window. The
 * remembered dead player links the death event to a later revive.
 */
#include "game/menus/GameMenu.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DeveloperMode.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "game/character/CharLife.h"
#include "game/menus/LevelsManager.h"
#include "game/menus/PanelSwitch.h"
#include "game/menus/UserProfile.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/AppInfo.h"
#include "game/ui/SendMsgAndroidUtil.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

SendMsgAndroidUtil& Host() { return SendMsgAndroidUtil::Instance(); }

}  // namespace

void GameMenu::Fields(engine::FieldVisitor& v) {
  v("gamePanel", gamePanel);
  v("pausePanel", pausePanel);
  v("endPanel", endPanel);
  v("userPanel", userPanel);
  v("loadingPanel", loadingPanel);
  v("replayRequestPanel", replayRequestPanel);
  v("replayDonePanel", replayDonePanel);
  v("RewardedVideoButton", RewardedVideoButton);
  v("endDelay", endDelay);
  v("addReplaysAmount", addReplaysAmount);
  v("debug", debug);
}

void GameMenu::Awake() {
  instance_ = this;
  canvas_ = GetComponent<engine::Canvas>();
  // Only the menu in charge ends the game. Every hit on a dead player asks
  // again: the first ends the game, the repeats are the same death.
  playerDied_ = CharLife::OnPlayerDied.Subscribe([this](CharLife& player) {
    if (Instance() != this || deadPlayer_.Get() == &player) return;
    // Remembered before OnEnd, so that further hits on this player are dropped by the test above.
    deadPlayer_ = &player;
    OnEnd(false, 0, 0, -1);
  });
}

void GameMenu::Start() {
  ChangeState(State::Normal);
  replaysAmount = addReplaysAmount;
  // ChangeState raises the canvas only for states other than Normal, so the first raise is done
  // here.
  if (engine::Canvas* canvas = canvas_.Get()) UIManager::SetToFront(*canvas);
}

void GameMenu::ChangeState(State next) {
  // Stored first, since the panel tests below compare against the new state. A state without a
  // panel, such as Sharing, hides them all.
  state = next;
  ShowPanel(gamePanel, state == State::Normal);
  ShowPanel(userPanel, state == State::Normal);
  ShowPanel(pausePanel, state == State::Pause);
  ShowPanel(endPanel, state == State::Complete);
  ShowPanel(loadingPanel, state == State::Loading);
  ShowPanel(replayRequestPanel, state == State::ReplayRequest);
  ShowPanel(replayDonePanel, state == State::ReplayDone);
  if (state == State::ReplayRequest) {
    Host().NotifyGameOver();
    // Runs after the request panel is shown; the button is offered only if no rewarded video was
    // shown yet and this is not the pro version.
    ShowPanel(RewardedVideoButton, !UserProfile::RewardedVideoShowed && !AppInfo::Instance().proVersion);
  }
  if (state == State::Complete) Host().NotifyGameWin();
  // A panel over the game answers before any window opened since the level
  // began (a quest dialog when the hero falls): it draws over it and takes
  // the back key.
  if (state != State::Normal) {
    if (engine::Canvas* canvas = canvas_.Get()) UIManager::SetToFront(*canvas);
  }
}

void GameMenu::Update() {
  engine::Canvas* canvas = canvas_.Get();
  // A menu without a canvas counts as the top one. Under another window it touches neither the
  // pause nor the Escape key.
  if (canvas == nullptr || UIManager::isTopWindow(*canvas)) {
    AppInfo::Instance().SetPause(state != State::Normal);
    if (engine::Input::GetKeyDown("Escape")) {
      switch (state) {
        case State::Normal:
          OnPause();
          break;
        case State::Pause:
          OnBack();
          break;
        case State::Complete:
          OnMenu();
          break;
        // Escape here declines the revive and goes on to the end panel.
        case State::ReplayRequest:
          ChangeState(State::Complete);
          break;
        default:
          break;
      }
    }
  }
  if (debug && engine::DeveloperMode::enabled()) TestKeys();
}

// Each key fakes an end of the game through OnEnd, so the awards are really paid: F3 wins with
// 1000 gold and 1000 experience, F5 loses with nothing.
void GameMenu::TestKeys() {
  struct Key {
    const char* name;
    bool won;
    int gold, xp, progress;
  };
  static constexpr Key kKeys[] = {{"F1", true, 0, 0, -1},
                                  {"F2", true, 1000, 0, -1},
                                  {"F3", true, 1000, 1000, -1},
                                  {"F4", true, 1000, 1000, 3},
                                  {"F5", false, 0, 0, -1}};
  for (const Key& key : kKeys) {
    if (engine::Input::GetKeyDown(key.name)) OnEnd(key.won, key.gold, key.xp, key.progress);
  }
}

void GameMenu::OnEnd(bool _won, int goldAward, int xpAward, int progress) {
  if (state == State::Complete) return;
  // Stored before any panel can open, because the end panel reads them as soon as it is enabled.
  gold_ = goldAward;
  xp_ = xpAward;
  won_ = _won;
  progress_ = progress;
  ++endCount_;
  engine::Log::Info(_won ? "Game over: won" : "Game over: lost");
  // Winning level 2 sets the status of level 3.
  if (_won) LevelsManager::SetStatus(LevelsManager::CurrentLevel() + 1, true);
  AchievementsManager::AddGold(goldAward);
  AchievementsManager::AddXP(xpAward);
  // A win always goes to the end panel. A loss does so only with no revives left: with one left
  // the offer comes first, with none the delayed end follows.
  if (replaysAmount <= 0 || _won) {
    StartCoroutine(EndSequence());
  } else {
    ChangeState(State::ReplayRequest);
  }
}

// The game runs on for `endDelay` seconds before the end panel: the fall is
// seen before the result.
engine::Coroutine GameMenu::EndSequence() {
  co_await engine::WaitForSeconds(endDelay);
  ChangeState(State::Complete);
}

void GameMenu::OnPause() {
  Host().ClickPauseBtn(true);
  ChangeState(State::Pause);
}

void GameMenu::OnBack() {
  Host().ClickPauseBtn(false);
  // The same handler serves two panels: from the revive offer it leads to the end panel, from the
  // others back to the game.
  ChangeState(state == State::ReplayRequest ? State::Complete : State::Normal);
}

void GameMenu::OnMenu() {
  Host().LoadScene("Menu");
  LevelsManager::LoadLevel("Menu");
  ChangeState(State::Loading);
}

void GameMenu::OnRestart() {
  Host().ClickSelectBtn("OnRestart");
  LevelsManager::LoadGameLevel(LevelsManager::CurrentLevel());
}

void GameMenu::OnNextLevel() {
  Host().ClickSelectBtn("OnNextLevel");
  // On the last level nothing is loaded, although the host has been told of the click.
  if (!IsLastLevel()) LevelsManager::LoadGameLevel(LevelsManager::CurrentLevel() + 1);
}

void GameMenu::RVButton_OnClick() {
  engine::Log::Info("看视频复活");
  // The callback captures nothing and reads the current level when it runs, so it does not depend
  // on this menu still existing.
  Host().ClickWatchAdBtn("addcoin", [] { LevelsManager::LoadGameLevel(LevelsManager::CurrentLevel()); });
}

// There is no social login on the desktop yet: a revive by login is granted
// at once, as it is for a player who is already registered.
void GameMenu::FBButton_OnClick() { FBHandleReplaySuccess(); }

void GameMenu::FBHandleReplaySuccess() {
  ChangeState(State::ReplayDone);
  // One revive is used up per grant, so the next loss may go straight to the end panel.
  --replaysAmount;
  if (CharLife* player = deadPlayer_.Get()) player->Revive();
  // Cleared so that the next death of the same player counts as a new end; left set, the death
  // handler would ignore it.
  deadPlayer_ = nullptr;
  // Raised last, when the panel has changed and the player, if still there, has been revived.
  OnReplaySuccess.Raise();
}

// Levels count from 0: of 10 levels the last is 9, and 10 == 9 + 1.
bool GameMenu::IsLastLevel() { return LevelsManager::LevelsCount() == LevelsManager::CurrentLevel() + 1; }

}  // namespace game
