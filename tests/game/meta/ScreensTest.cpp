// The screens over the meta game, built from their real templates.

#include <string>
#include <vector>

#include "app/Modules.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/character/CharLife.h"
#include "game/character/ThirdPersonCharacter.h"
#include "game/locale/XLocalization.h"
#include "game/meta/achievements/AchievementPanel.h"
#include "game/meta/achievements/AchievementsUI.h"
#include "game/meta/achievements/ProfileWindow.h"
#include "game/meta/cards/Collection.h"
#include "game/meta/cards/CollectionItemButton.h"
#include "game/meta/cards/CollectionUI.h"
#include "game/meta/multiplayer/LeaderboardRows.h"
#include "game/meta/multiplayer/MultiplayerLeaderboard.h"
#include "game/meta/multiplayer/MultiplayerPanel.h"
#include "game/meta/multiplayer/Users.h"
#include "game/meta/profile/PlayerIndicators.h"
#include "game/meta/profile/Readouts.h"
#include "game/meta/shop/Shop.h"
#include "game/meta/shop/ShopItemButton.h"
#include "game/meta/shop/ShopUI.h"
#include "game/progress/AppInfo.h"
#include "game/progress/CharParameters.h"
#include "game/ui/AlertWindow.h"
#include "game/ui/UIManager.h"
#include "game/ui/UINotification.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace {

using game::AchievementsManager;
using State = game::CollectionItemState;

// Gives each screen test fresh game data on top of the progress store. The singletons behind the
// screens outlive a single runtime, so they are reset or reloaded here before any screen reads
// them.
class Screens : public progresstest::ProgressTest {
protected:
  Screens() {
    app::RegisterModules();
    game::UIManager::Reset();
    game::AppInfo::Reload();
    game::Collection::Reload();
    game::Shop::Reload();
    game::Multiplayer::Users::Reset();
    game::XLocalization::Load();
    AchievementsManager::EnsureLoaded();
  }
  ~Screens() override {
    game::UIManager::Reset();
    game::Multiplayer::Users::Reset();
    // Showing the shop pauses the game, and the flag lives in AppInfo, so it would otherwise carry
    // over into the next test.
    game::AppInfo::Instance().SetPause(false);
  }
  template <class T>
  static std::vector<T*> Live() {
    // The search can still return objects already marked as destroyed, because they are removed
    // later. Counting those would double the tiles or rows right after a rebuild.
    std::vector<T*> out;
    for (T* c : engine::FindObjectsOfType<T>()) {
      if (!c->IsDestroyed()) out.push_back(c);
    }
    return out;
  }
  static std::string AlertText() {
    const std::vector<game::AlertWindow*> alerts = Live<game::AlertWindow>();
    // Earlier alerts may still be open, so the newest is taken from the end of the list. The
    // placeholder turns a missing alert into a readable mismatch and avoids calling back() on an
    // empty vector.
    return alerts.empty() ? std::string("(no alert)") : alerts.back()->alertText->text();
  }
};

// ---- read-outs ---------------------------------------------------------------

TEST_F(Screens, ParameterLabelsShowTenthsCutToWholeNumbers) {
  // The value is multiplied by ten and cut, not rounded: 2.35 gives 23.5 and shows 23, and 0.99
  // gives 9.9 and shows 9.
  const struct {
    float value;
    int shown;
  } cases[] = {{2.35f, 23}, {1.5f, 15}, {1.0f, 10}, {0.99f, 9}};
  for (const auto& c : cases) EXPECT_EQ(game::TextCurMax::Shown(c.value), c.shown) << c.value;

  auto* params = engine::GameObject::Create("Player")->AddComponent<game::CharParameters>();
  params->max_stamina = 2.35f;
  engine::GameObject* label = engine::GameObject::Create("Stamina");
  auto* text = label->AddComponent<engine::Text>();
  label->AddComponent<game::TextCurMaxStamina>();
  Step();
  EXPECT_EQ(text->text(), "23");
}

TEST_F(Screens, TheLevelLabelShowsTheStoredIndexWhileTheProfileShowsItPlusOne) {
  engine::GameObject* label = engine::GameObject::Create("Level");
  auto* text = label->AddComponent<engine::Text>();
  label->AddComponent<game::TextCurLevel>();
  Step();
  EXPECT_EQ(text->text(), "0");

  game::AchievementsUI::Ensure()->ShowProfileWindow();
  EXPECT_EQ(game::AchievementsUI::Instance()->profileWindow()->playerLvlField->text(), "1");
}

TEST_F(Screens, TheExperienceBarFillsFromTheLevelsFloorToTheNextThreshold) {
  // The expected half below is worked out from these two thresholds, so a changed table stops the
  // test here instead of failing further down with a puzzling number.
  ASSERT_EQ(AchievementsManager::PlayerLevels[1], 600);
  ASSERT_EQ(AchievementsManager::PlayerLevels[2], 1400);
  AchievementsManager::SetCurrentLvl(1);
  AchievementsManager::SetCurrentXP(1000);
  EXPECT_FLOAT_EQ(game::ExperienceBarFill(), 0.5f);  // 400 of the 800 between 600 and 1400

  game::AchievementsUI::Ensure()->ShowProfileWindow();
  EXPECT_FLOAT_EQ(game::AchievementsUI::Instance()->profileWindow()->playerXPBar->fillAmount(), 0.5f);
  // Floor, threshold and experience are equal here, so the span is zero and a plain division would
  // be 0 / 0. The bar counts as full.
  EXPECT_FLOAT_EQ(game::ExperienceFill(5000, 5000, 5000), 1.0f);  // the last level
}

TEST_F(Screens, TheBarsFollowThePlayerNotTheFirstPedestrian) {
  // The pedestrians come first, so a bar that took the first CharLife or controller it found would
  // read theirs. Against the player's maximum that would show 5 / 200 = 0.025 for life and 0.1 / 2
  // = 0.05 for stamina.
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* walker = engine::GameObject::Create("Pedestrian");
    walker->AddComponent<game::CharLife>()->lifes = 5.0f;
    walker->AddComponent<game::ThirdPersonCharacter>()->staminaParam = 0.1f;
  }
  engine::GameObject* player = engine::GameObject::Create("Player");
  auto* params = player->AddComponent<game::CharParameters>();
  params->max_health = 2.0f;
  params->max_stamina = 2.0f;
  auto* life = player->AddComponent<game::CharLife>();
  auto* controller = player->AddComponent<game::ThirdPersonCharacter>();
  engine::GameObject* lifeBar = engine::GameObject::Create("LifeBar");
  auto* lifeImage = lifeBar->AddComponent<engine::Image>();
  lifeBar->AddComponent<game::LifeIndicator>();
  engine::GameObject* staminaBar = engine::GameObject::Create("StaminaBar");
  auto* staminaImage = staminaBar->AddComponent<engine::Image>();
  staminaBar->AddComponent<game::StaminaIndicator>();
  Step();
  // Set after the first frame, so that nothing done at start can overwrite the values and the bars
  // have to pick up a change.
  life->lifes = 50.0f;
  controller->staminaParam = 1.5f;
  Step(12);                                            // past a 0.1 s refresh
  EXPECT_FLOAT_EQ(lifeImage->fillAmount(), 0.25f);     // 50 / (100 × 2)
  EXPECT_FLOAT_EQ(staminaImage->fillAmount(), 0.75f);  // 1.5 / 2
}

// ---- cards -------------------------------------------------------------------

game::CollectionItemButton* Tile(const std::string& id) {
  // A rebuild can leave the old tile and the new one with the same card id side by side for a
  // while, so destroyed tiles are passed over. A pointer from here is good only until the next
  // rebuild.
  for (auto* tile : engine::FindObjectsOfType<game::CollectionItemButton>()) {
    if (!tile->IsDestroyed() && tile->item.id == id) return tile;
  }
  return nullptr;
}

TEST_F(Screens, TilesShowEachStateOfTheirCard) {
  game::Collection& cards = game::Collection::Instance();
  // The rows build on one another, because fragments are added to the same card: 0, then 3, then 3
  // + 4 = 7 cut to 5. Reordering them would change the expected states.
  const struct {
    int fragments;  // added to "taxi", which needs 5
    State state;
    bool barShown;
    std::string barText;
    bool openShown;
  } cases[] = {
      {0, State::Close, false, "0/5", false},
      {3, State::Progress, true, "3/5", false},
      {4, State::Success, true, game::XLocalization::Get("open"), true},  // 7 stops at 5
  };
  for (const auto& c : cases) {
    if (c.fragments > 0) cards.AddFragment("taxi", c.fragments);
    game::CollectionUI::ShowStatic();  // every showing rebuilds the tiles
    game::CollectionItemButton* tile = Tile("taxi");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->item.CurrentItemState(), c.state);
    EXPECT_EQ(tile->slider->gameObject().activeSelf(), c.barShown);
    // The argument includes inactive children, which the first row needs: the bar is hidden there,
    // yet its text is still read.
    EXPECT_EQ(tile->slider->GetComponentInChildren<engine::Text>(true)->text(), c.barText);
    EXPECT_EQ(tile->openItem->gameObject().activeSelf(), c.openShown);
    // The closed picture stays even on a complete card; the card's own picture appears only once
    // it is opened.
    EXPECT_EQ(tile->card->sprite.path, cards.CloseSpite.path);
    // Gives the engine a frame to remove the dropped tiles before the next showing.
    Step();
  }
  // One live tile per card shows that three showings in a row did not pile tiles up.
  EXPECT_EQ(static_cast<int>(Live<game::CollectionItemButton>().size()), static_cast<int>(cards.items.size()));
}

TEST_F(Screens, ClickingACardSaysWhatIsMissing) {
  game::Collection& cards = game::Collection::Instance();
  cards.AddFragment("taxi", 2);      // third card: 2 of 5
  cards.AddFragment("rooftops", 4);  // second card complete, not opened
  cards.AddFragment("cinema", 5);    // fourth card complete
  game::CollectionUI::ShowStatic();
  Tile("taxi")->ClickCard();
  // 5 needed - 2 found = 3.
  EXPECT_EQ(AlertText(), game::XLocalization::Get("left_to_find") + " 3");
  Tile("park")->ClickCard();
  // This card has no fragments at all, so it gets the general message instead of a number.
  EXPECT_EQ(AlertText(), game::XLocalization::Get("search_all_fragments"));
  Tile("cinema")->ClickCard();
  // The card is complete, but the ones before it are not open, so the click is refused and its
  // state stays Success.
  EXPECT_EQ(AlertText(), game::XLocalization::Get("open_all_previous_card"));
  EXPECT_EQ(cards.GetItemByID("cinema")->CurrentItemState(), State::Success);

  cards.AddFragment("harbour", 4);
  game::CollectionItemButton* first = Tile("harbour");
  // The tile was built before these fragments were added, so it has to refresh its state before
  // the click.
  first->ChangeState();
  // The alerts from the clicks above may still be listed, so silence is proved by an unchanged
  // count and not by an empty list.
  const std::size_t alerts = Live<game::AlertWindow>().size();
  first->ClickCard();  // the first card needs no earlier one
  EXPECT_EQ(cards.GetItemByID("harbour")->CurrentItemState(), State::Open);
  EXPECT_EQ(first->card->sprite.path, "cards/harbour");
  EXPECT_EQ(Live<game::AlertWindow>().size(), alerts);
}

// ---- shop --------------------------------------------------------------------

game::ShopItemButton* ShopRow(const std::string& id) {
  for (auto* row : engine::FindObjectsOfType<game::ShopItemButton>()) {
    if (!row->IsDestroyed() && row->item.id == id) return row;
  }
  return nullptr;
}

TEST_F(Screens, BuyingTheLastAllowedItemRebuildsTheListWithoutItsBuyButton) {
  AchievementsManager::SetCurrentGold(1000);
  game::ShopUI* shop = game::ShopUI::Show();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(game::AppInfo::Instance().Pause());
  ASSERT_TRUE(ShopRow("Knife")->buyButton->gameObject().activeSelf());
  ShopRow("Knife")->buyButton->onClick.Raise();  // maxCount 1, 150 gold
  EXPECT_EQ(AchievementsManager::CurrentGold(), 850);
  EXPECT_EQ(shop->currentGold->text(), "850");
  // The click rebuilt the list, so the row is looked up again; the earlier one belongs to the old
  // list.
  game::ShopItemButton* knife = ShopRow("Knife");
  EXPECT_FALSE(knife->buyButton->gameObject().activeSelf());
  EXPECT_TRUE(ShopRow("Pistol")->buyButton->gameObject().activeSelf());
  Step();
  int listed = 0;
  // CheckUseItem decides which goods are listed, so the live rows must match its count, with none
  // left over from the first build.
  for (const game::ShopItem& item : game::Shop::Instance().items) listed += game::ShopUI::CheckUseItem(item) ? 1 : 0;
  EXPECT_EQ(static_cast<int>(Live<game::ShopItemButton>().size()), listed);
}

// ---- leaderboard -------------------------------------------------------------

std::string Cell(engine::Transform& row, const char* name) {
  // Looks only at the direct children of the row, and the Text must sit on the named cell itself.
  // The returned marker makes a missing cell show up in the failure message.
  for (engine::Transform* cell : row.children()) {
    if (cell->gameObject().name() == name) return cell->gameObject().GetComponent<engine::Text>()->text();
  }
  return "(no cell)";
}

TEST_F(Screens, TheBoardFillsNineRowTemplatesFromTheTable) {
  game::MultiplayerPanel::ShowLeaderboard();
  Step();
  game::MultiplayerPanel* board = game::MultiplayerPanel::Instance();
  ASSERT_NE(board, nullptr);
  auto* table = board->GetComponentInChildren<game::MultiplayerLeaderboard>();
  ASSERT_NE(table, nullptr);
  // The expected rows come from the same Users instance as the board. Experience does not change
  // in between, so no random growth can set the two apart.
  const auto expected = game::Multiplayer::BuildLeaderboardRows(game::Multiplayer::Users::Instance());
  engine::Transform& rows = table->textTable->transform();
  // Stops the test before the loop asks for a child that is not there.
  ASSERT_EQ(rows.childCount(), 9);
  for (int i = 0; i < 9; ++i) {
    engine::Transform& row = *rows.GetChild(i);
    EXPECT_EQ(Cell(row, "Nick"), expected[static_cast<std::size_t>(i)].nick) << i;
    EXPECT_EQ(Cell(row, "Levels"), expected[static_cast<std::size_t>(i)].levels) << i;
    EXPECT_EQ(Cell(row, "Score"), expected[static_cast<std::size_t>(i)].score) << i;
  }
  EXPECT_EQ(Cell(*rows.GetChild(3), "Nick"), "...");
  // Row 3 is the gap between the top and the player, so its level picture is switched off. The
  // path relies on the picture sitting under the row's second child, and the search must include
  // inactive objects to find it.
  EXPECT_FALSE(rows.GetChild(3)
                   ->GetChild(1)
                   ->gameObject()
                   .GetComponentInChildren<engine::Image>(true)
                   ->gameObject()
                   .activeSelf());
  // Row 6 is the player's own, the one marked in red.
  EXPECT_NE(Cell(*rows.GetChild(6), "Nick").find("<color=\"red\">"), std::string::npos);
}

// ---- profile -------------------------------------------------------------------

game::AchievementPanel* Row(const std::string& id) {
  for (const auto& panel : game::AchievementsUI::Instance()->profileWindow()->achievementPanels()) {
    // Both the handle and its achievement may be empty, so they are tested before the id is read.
    if (panel && panel->achievement() && panel->achievement()->id == id) return panel.Get();
  }
  return nullptr;
}

TEST_F(Screens, ClaimingARewardRebuildsTheRowsWithoutItsButton) {
  game::AchievementsUI::Ensure();
  Step();
  AchievementsManager::AddProgress("2", 55);  // unlocks; 100 gold to claim
  // Read after the unlock, so that only the 100 from the claim is measured.
  const int gold = AchievementsManager::CurrentGold();
  game::AchievementsUI::Instance()->ShowProfileWindow();
  game::AchievementPanel* before = Row("2");
  ASSERT_NE(before, nullptr);
  ASSERT_TRUE(before->rewardButton->gameObject().activeSelf());
  EXPECT_EQ(before->rewardButton->GetComponentInChildren<engine::Text>(true)->text(), "+100");
  EXPECT_FALSE(Row("3")->rewardButton->gameObject().activeSelf());  // locked

  before->rewardButton->onClick.Raise();
  EXPECT_EQ(AchievementsManager::CurrentGold(), gold + 100);
  // Claiming has replaced the rows, so from here the old pointer is only compared and never
  // followed.
  game::AchievementPanel* after = Row("2");
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);  // a new row
  EXPECT_FALSE(after->rewardButton->gameObject().activeSelf());
  EXPECT_EQ(game::AchievementsUI::Instance()->profileWindow()->playerGoldField->text(), std::to_string(gold + 100));
  Step();
  // After a frame there is one panel per achievement, so the replaced rows are gone.
  EXPECT_EQ(Live<game::AchievementPanel>().size(), AchievementsManager::achs.size());
}

TEST_F(Screens, TheConsoleClaimsOnlyWhatCanBeClaimed) {
  // rfind with position 0 can match only at the very start, so this tests that the reply begins
  // with the given text.
  EXPECT_EQ(engine::Console::Execute("ach claim 2").rfind("error: ", 0), 0u);  // still locked
  AchievementsManager::AddProgress("2", 55);
  const int gold = AchievementsManager::CurrentGold();
  EXPECT_EQ(engine::Console::Execute("ach claim 2").rfind("claimed 100 gold", 0), 0u);
  EXPECT_EQ(AchievementsManager::CurrentGold(), gold + 100);
  EXPECT_EQ(engine::Console::Execute("ach claim 2").rfind("error: ", 0), 0u);  // already taken
  EXPECT_EQ(engine::Console::Execute("ach claim nosuch").rfind("error: ", 0), 0u);
}

TEST_F(Screens, ASecondAchievementsScreenGoesAndTheFirstKeepsItsNotices) {
  game::AchievementsUI* first = game::AchievementsUI::Ensure();
  Step();
  engine::GameObject* prototype = engine::Resources::LoadTemplate(game::AchievementsUI::kTemplate);
  // This copy bypasses Ensure, which would hand back the existing screen, and so puts a real
  // second one into the scene. It removes itself during the next frame.
  engine::Instantiate(*prototype);
  Step();
  EXPECT_EQ(game::AchievementsUI::Instance(), first);
  EXPECT_EQ(Live<game::AchievementsUI>().size(), 1u);
  // Enough experience to go from level index 0 to 1. The notice shows the level plus one, hence
  // the search for 2 below; the leading space keeps a number such as 12 from matching.
  AchievementsManager::AddXP(AchievementsManager::PlayerLevels[1]);
  bool noticed = false;
  for (auto* notice : Live<game::UINotification>()) {
    noticed = noticed || notice->message->text().find(" 2") != std::string::npos;
  }
  // A notice here means that the first screen still reacts to a new level after the second one has
  // gone.
  EXPECT_TRUE(noticed);
}

}  // namespace
