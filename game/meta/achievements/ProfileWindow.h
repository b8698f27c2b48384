#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/meta/achievements/AchievementPanel.h"

namespace game {

// One layout (landscape or portrait) of the profile window: the player's
// level, gold, experience bar and name, the statistics read-outs and one
// row per achievement.
class ProfileWindow : public engine::Component {
public:
  engine::Ref<engine::Text> playerLvlField;
  engine::Ref<engine::Text> playerGoldField;
  engine::Ref<engine::Image> playerXPBar;
  engine::Ref<engine::InputField> playerNameField;
  engine::Ref<engine::GameObject> achievementsContainer;
  engine::TemplateRef achievementTemplate;
  engine::Ref<engine::GameObject> shopButton;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> leaderboardButton;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

  // Rebuilds the rows and refreshes the player's fields.
  void Setup();
  void OnEndEditPlayerName(const std::string& text);

  const std::vector<engine::Ref<AchievementPanel>>& achievementPanels() const { return achievementPanels_; }

private:
  std::vector<engine::Ref<AchievementPanel>> achievementPanels_;
  engine::Subscription nameEdit_, closeClick_, shopClick_, leaderboardClick_;
};

}  // namespace game
