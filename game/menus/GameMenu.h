#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
}

namespace game {

class CharLife;

// The menu inside a level: a window and a state machine over its panels —
// the game's own interface, the pause menu, the end panel, the loading
// panel, the revive offer after the player's death and the panel after a
// granted revive. It takes the end of a game, pays its gold and experience,
// unlocks the next level after a win and offers the revives left.
class GameMenu : public engine::Component {
public:
  enum class State { Normal = 0, Pause = 1, Complete = 2, Loading = 3, ReplayRequest = 4, ReplayDone = 5, Sharing = 6 };

  static GameMenu* Instance() { return instance_.Get(); }

  engine::Ref<engine::GameObject> gamePanel;
  engine::Ref<engine::GameObject> pausePanel;
  engine::Ref<engine::GameObject> endPanel;
  engine::Ref<engine::GameObject> userPanel;
  engine::Ref<engine::GameObject> loadingPanel;
  engine::Ref<engine::GameObject> replayRequestPanel;
  engine::Ref<engine::GameObject> replayDonePanel;
  engine::Ref<engine::GameObject> RewardedVideoButton;
  float endDelay = 3.0f;
  int addReplaysAmount = 0;
  int replaysAmount = 0;
  bool debug = false;
  State state = State::Normal;

  // A revive was granted: the player is back at full life.
  engine::Event<> OnReplaySuccess;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void ChangeState(State next);
  // The end of the game; ignored once the game has ended.
  void OnEnd(bool _won, int goldAward, int xpAward, int progress);

  // ---- the panels' buttons -------------------------------------------------
  void OnPause();
  void OnBack();
  void OnMenu();
  void OnRestart();
  void OnNextLevel();
  // Revive by a rewarded video: the host's confirmation restarts the level.
  void RVButton_OnClick();
  // Revive by logging in (also what a granted revive of any kind runs).
  void FBButton_OnClick();
  void FBHandleReplaySuccess();
  // A revive was granted (the login's success).
  void ReplaySuccess() { FBHandleReplaySuccess(); }

  int Gold() const { return gold_; }
  int XP() const { return xp_; }
  int Progress() const { return progress_; }
  bool Won() const { return won_; }
  void SetWon(bool won) { won_ = won; }
  // How many end calls were taken (a second death after a revive counts).
  int endCount() const { return endCount_; }
  static bool IsLastLevel();

private:
  engine::Coroutine EndSequence();
  void TestKeys();

  static inline engine::Ref<GameMenu> instance_;
  engine::Ref<engine::Canvas> canvas_;
  int gold_ = 0;
  int xp_ = 0;
  int progress_ = -1;
  bool won_ = false;
  int endCount_ = 0;
  engine::Subscription playerDied_;
  // The player whose death ended the game, revived when a revive is granted;
  // later hits on the same dead player are not new ends.
  engine::Ref<CharLife> deadPlayer_;
};

}  // namespace game
