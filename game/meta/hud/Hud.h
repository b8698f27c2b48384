#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

// The level's heads-up buttons that open the character screen, the
// profile, the shop, the cards and the leaderboard (the life and stamina
// bars beside them fill themselves). It makes sure the achievements screen
// of the run exists, and once no window is left on top it lets a game
// paused by a closed window run again.
class Hud : public engine::Component {
public:
  engine::Ref<engine::Button> characterButton;
  engine::Ref<engine::Button> profileButton;
  engine::Ref<engine::Button> shopButton;
  engine::Ref<engine::Button> cardsButton;
  engine::Ref<engine::Button> leaderboardButton;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

private:
  engine::Subscription clicks_[5];
};

}  // namespace game
