/*
 * Checks the upgrade screen, where buttons trade experience points for tenths of a character
 * parameter and back. Enabling the points label opens a refund window, and refunds are limited to
 * the points spent since then, so the tests open the screen before they click a button.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/meta/profile/ParamsEdit.h"
#include "game/progress/CharParameters.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace {

using game::CharParameters;

class Upgrades : public progresstest::ProgressTest {
protected:
  Upgrades() {
    params_ = engine::GameObject::Create("Player")->AddComponent<CharParameters>();
    Step();
  }
  // Opens the screen: the points label shows and starts the refund window.
  engine::Text* OpenScreen(int points) {
    params_->expirencePoints = points;
    engine::GameObject* label = engine::GameObject::Create("Points");
    // Kept inactive while it is put together, so it is first enabled with its Text in place and
    // the points already set.
    label->SetActive(false);
    auto* text = label->AddComponent<engine::Text>();
    label->AddComponent<game::TextCurExpPoints>();
    label->SetActive(true);
    return text;
  }
  // A count of 1 makes a button that spends a point, -1 one that gives a point back.
  template <class Edit>
  engine::Button* MakeButton(int count) {
    engine::GameObject* go = engine::GameObject::Create("Edit");
    auto* button = go->AddComponent<engine::Button>();
    go->AddComponent<Edit>()->count = count;
    Step();
    return button;
  }
  CharParameters* params_ = nullptr;
};

TEST_F(Upgrades, PointsBuyTenthsAndNothingWithoutThem) {
  engine::Text* label = OpenScreen(0);
  engine::Button* health = MakeButton<game::ParamsEditHealth>(1);
  health->onClick.Raise();
  EXPECT_FLOAT_EQ(params_->max_health, 1.0f);

  params_->expirencePoints = 3;
  // Three points pay for three clicks, 1.0 to 1.3; the fourth finds none left and changes nothing.
  for (int i = 0; i < 4; ++i) health->onClick.Raise();
  EXPECT_NEAR(params_->max_health, 1.3f, 1e-5f);
  EXPECT_EQ(params_->expirencePoints, 0);
  EXPECT_EQ(label->text(), "0");
}

TEST_F(Upgrades, RefundsGiveBackOnlyPointsSpentSinceTheScreenOpened) {
  OpenScreen(5);
  engine::Button* speedUp = MakeButton<game::ParamsEditSpeed>(1);
  engine::Button* strengthDown = MakeButton<game::ParamsEditStrangth>(-1);
  speedUp->onClick.Raise();
  speedUp->onClick.Raise();
  EXPECT_EQ(params_->expirencePoints, 3);
  // Any refund button takes from its own parameter while spent points remain.
  strengthDown->onClick.Raise();
  strengthDown->onClick.Raise();
  EXPECT_EQ(params_->expirencePoints, 5);
  EXPECT_NEAR(params_->max_strangth, 0.8f, 1e-5f);
  // Two points were spent and two refunded, so the third refund does nothing. The refunds came off
  // strength, 1.0 to 0.8, while speed keeps its 1.2.
  strengthDown->onClick.Raise();
  EXPECT_EQ(params_->expirencePoints, 5);
  EXPECT_NEAR(params_->max_speed, 1.2f, 1e-5f);
}

TEST_F(Upgrades, EachButtonRaisesItsOwnParameter) {
  OpenScreen(4);
  MakeButton<game::ParamsEditHealth>(1)->onClick.Raise();
  MakeButton<game::ParamsEditSpeed>(1)->onClick.Raise();
  MakeButton<game::ParamsEditStamina>(1)->onClick.Raise();
  MakeButton<game::ParamsEditStrangth>(1)->onClick.Raise();
  for (float v : {params_->max_health, params_->max_speed, params_->max_stamina, params_->max_strangth}) {
    EXPECT_NEAR(v, 1.1f, 1e-5f);
  }
}

}  // namespace
