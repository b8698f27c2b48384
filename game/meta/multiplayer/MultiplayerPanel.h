#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace game {

// The leaderboard window, made from its template on every opening and
// destroyed when it closes. Only one exists: a second one made while the
// first is open goes at once.
class MultiplayerPanel : public engine::Component {
public:
  static constexpr const char* kTemplate = "templates/ui/MultiplayerPanel";

  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> achievementsButton;

  static MultiplayerPanel* Instance() { return instance_.Get(); }
  static engine::Canvas* canvas() { return canvas_.Get(); }
  static void ShowLeaderboard();
  static void CloseLeaderBoard();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void Close();
  // Opens the profile window over the board.
  void AchievementsButton();
  // The host offers no sharing yet.
  void Sharing() {}

private:
  static inline engine::Ref<MultiplayerPanel> instance_;
  static inline engine::Ref<engine::Canvas> canvas_;
  engine::Subscription closeClick_, achievementsClick_;
};

}  // namespace game
