#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class CharLife;

// The in-game menu of a level. So far it takes the end of a game (the
// player's death ends it) and raises the revive event, which brings the
// player back to full life; its panels, payouts, host messages and revive
// offers are still to come.
class GameMenu : public engine::Component {
public:
  enum class State { Normal = 0, Pause = 1, Complete = 2, Loading = 3, ReplayRequest = 4, ReplayDone = 5, Sharing = 6 };

  static GameMenu* Instance() { return instance_.Get(); }

  engine::Event<> OnReplaySuccess;
  State state = State::Normal;

  void Awake() override;

  // The end of the game; ignored once the game has ended.
  void OnEnd(bool _won, int goldAward, int xpAward, int progress);
  // A revive was granted: play goes on.
  void ReplaySuccess();

  int Gold() const { return gold_; }
  int XP() const { return xp_; }
  int Progress() const { return progress_; }
  bool Won() const { return won_; }
  // How many end calls were taken (a second death after a revive counts).
  int endCount() const { return endCount_; }

private:
  static inline engine::Ref<GameMenu> instance_;
  engine::Subscription playerDied_;
  // The player whose death ended the game, revived when a revive is granted.
  engine::Ref<CharLife> deadPlayer_;
  int gold_ = 0;
  int xp_ = 0;
  int progress_ = -1;
  bool won_ = false;
  int endCount_ = 0;
};

}  // namespace game
