/*
 * Drives the level's menu through its states: pause, the revive offer, the revive itself and the
 * end panel. OnEnd reports a win or a death. With a revive left, a death brings the offer at once;
 * otherwise the end panel follows after a delay while the game runs on. The tests read the state,
 * the panels, the gold and XP, and the messages sent to the host. MakeMenu builds the panels in
 * code, and its argument sets how many revives the menu has.
 */
#include <algorithm>
#include <string>

#include "app/Modules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/menus/FinalInfo.h"
#include "game/menus/GameMenu.h"
#include "game/menus/LevelsManager.h"
#include "game/progress/AchievementsManager.h"
#include "game/ui/SendMsgAndroidUtil.h"
#include "game/ui/UIManager.h"
#include "tests/game/ui/hostbridge/HostBridgeFixture.h"

namespace {

using engine::GameObject;
using game::GameMenu;
using State = GameMenu::State;

class GameMenuTest : public hostbridgetest::HostBridgeTest {
protected:
  // The managers and the current level are static and outlive a test. The store is replaced first,
  // so that what they load afterwards comes from the empty one.
  GameMenuTest() {
    app::RegisterModules();
    engine::KeyValueStore::OpenInMemory();
    game::AchievementsManager::Unload();
    game::LevelsManager::Reload();
    game::LevelsManager::currentLevel = 0;
    game::UIManager::Reset();
  }
  // The events are static too, so a handler left on them would be called in later tests. A pause
  // sets the time scale to 0, and it must not stay there.
  ~GameMenuTest() override {
    game::AchievementsManager::OnLevelUp.Clear();
    game::AchievementsManager::OnUnlock.Clear();
    engine::Time::SetTimeScale(1.0f);
  }

  // A level's menu with its panels, on a canvas of its own.
  GameMenu* MakeMenu(int replays) {
    GameObject* root = GameObject::Create("GameMenu");
    // Inactive until all panels are assigned, so the menu cannot start with null fields. It is
    // switched on at the end, and the step lets it start.
    root->SetActive(false);
    root->AddComponent<engine::Canvas>();
    auto* menu = root->AddComponent<GameMenu>();
    menu->addReplaysAmount = replays;
    menu->gamePanel = Panel("GamePanel", root);
    menu->pausePanel = Panel("PausePanel", root);
    menu->replayRequestPanel = Panel("ReplayRequest", root);
    menu->replayDonePanel = Panel("ReplayDone", root);
    GameObject* end = Panel("EndPanel", root);
    // Switched off before FinalInfo is added, so that component does not run before its labels
    // exist.
    end->SetActive(false);
    auto* info = end->AddComponent<game::FinalInfo>();
    info->finalLabel = Panel("Final", end)->AddComponent<engine::Text>();
    // Each result label sits in a row of its own, because a result of nothing hides the label's
    // parent and not just the label.
    info->goldLabel = Panel("Gold", Panel("GoldRow", end))->AddComponent<engine::Text>();
    info->xpLabel = Panel("Xp", Panel("XpRow", end))->AddComponent<engine::Text>();
    info->nextLevelButton = Panel("Next", end);
    menu->endPanel = end;
    root->SetActive(true);
    Step();
    return menu;
  }
  static GameObject* Panel(const char* name, GameObject* parent) {
    return GameObject::Create(name, &parent->transform());
  }
  void PressEscape() {
    runtime_.System<engine::InputSystem>().PressKey("Escape");
    Step();
  }
  bool SentMessage(const std::string& text) const {
    return std::find(Sent().begin(), Sent().end(), text) != Sent().end();
  }
  // Adding 0.5 rounds to the nearest frame. Plain truncation could lose a frame when the division
  // lands just below a whole number. Meant for seconds of zero or more.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / coretest::kFrame + 0.5)); }
  static game::FinalInfo& Info(GameMenu* menu) { return *menu->endPanel->GetComponent<game::FinalInfo>(); }
};

TEST_F(GameMenuTest, EscapePausesAndResumesTheGame) {
  GameMenu* menu = MakeMenu(0);
  EXPECT_EQ(menu->state, State::Normal);
  PressEscape();
  EXPECT_EQ(menu->state, State::Pause);
  EXPECT_TRUE(menu->pausePanel->activeSelf());
  EXPECT_FALSE(menu->gamePanel->activeSelf());
  // The state and the panels change with the key press, while the time scale is read one frame
  // later.
  Step();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  PressEscape();
  EXPECT_EQ(menu->state, State::Normal);
  Step();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameMenuTest, WithoutRevivesADeathEndsInTheLosingPanelAfterTheDelay) {
  GameMenu* menu = MakeMenu(0);
  menu->OnEnd(false, 0, 0, -1);
  // The two steps bracket the delay: nothing at 2.9 seconds, the end panel by 3.1.
  StepSeconds(2.9);
  EXPECT_EQ(menu->state, State::Normal);  // the game runs on meanwhile
  StepSeconds(0.2);
  EXPECT_EQ(menu->state, State::Complete);
  EXPECT_EQ(Info(menu).finalLabel->text(), "You lose!");
  // Nothing paid: both result rows hidden, no next level after a loss.
  EXPECT_FALSE(Info(menu).goldLabel->transform().parent()->gameObject().activeSelf());
  EXPECT_FALSE(Info(menu).xpLabel->transform().parent()->gameObject().activeSelf());
  EXPECT_FALSE(Info(menu).nextLevelButton->activeSelf());
  // This message goes out when the end panel opens, after a loss as well as a win.
  EXPECT_TRUE(SentMessage("NotifyGameWin"));
}

TEST_F(GameMenuTest, OneReviveIsOfferedThenTheNextDeathEndsTheGame) {
  GameMenu* menu = MakeMenu(1);
  menu->OnEnd(false, 0, 0, -1);
  // No step lies between: the offer comes up within OnEnd, without the delay of a final end.
  EXPECT_EQ(menu->state, State::ReplayRequest);
  EXPECT_TRUE(SentMessage("NotifyGameOver"));
  int revived = 0;
  engine::Subscription watch = menu->OnReplaySuccess.Subscribe([&] { ++revived; });
  menu->FBButton_OnClick();
  EXPECT_EQ(menu->state, State::ReplayDone);
  // The one revive is used up, so the next death takes the delayed path to the end panel.
  EXPECT_EQ(menu->replaysAmount, 0);
  EXPECT_EQ(revived, 1);
  menu->OnBack();
  EXPECT_EQ(menu->state, State::Normal);
  menu->OnEnd(false, 0, 0, -1);
  StepSeconds(3.1);
  EXPECT_EQ(menu->state, State::Complete);
}

TEST_F(GameMenuTest, TheBackKeyOnTheReviveOfferEndsTheGameWithoutAPauseReport) {
  GameMenu* menu = MakeMenu(1);
  menu->OnEnd(false, 0, 0, -1);
  PressEscape();
  // A single frame has passed, so declining the offer skips the delay.
  EXPECT_EQ(menu->state, State::Complete);
  EXPECT_TRUE(SentMessage("NotifyGameWin"));
  // The same key pauses a running game, so this makes sure that the press was not also reported as
  // a pause.
  for (const std::string& line : Sent()) EXPECT_EQ(line.find("ClickPauseBtn"), std::string::npos) << line;
}

TEST_F(GameMenuTest, AWinPaysUnlocksTheNextLevelAndShowsWhatWasEarned) {
  GameMenu* menu = MakeMenu(0);
  menu->OnEnd(true, 1000, 1000, 3);
  // Gold, XP and the unlock are granted inside OnEnd, before the delay and before the panel shows
  // them.
  EXPECT_EQ(game::AchievementsManager::CurrentGold(), 1000);
  EXPECT_EQ(game::AchievementsManager::CurrentXP(), 1000);
  // The constructor set the current level to 0, so the next one is 1.
  EXPECT_TRUE(game::LevelsManager::GetStatus(1));
  StepSeconds(3.1);
  EXPECT_EQ(Info(menu).finalLabel->text(), "You won!");
  EXPECT_EQ(Info(menu).goldLabel->text(), "1000");
  EXPECT_TRUE(Info(menu).goldLabel->transform().parent()->gameObject().activeSelf());
  // One level only: it is the last, so there is no next-level button.
  EXPECT_TRUE(GameMenu::IsLastLevel());
  EXPECT_FALSE(Info(menu).nextLevelButton->activeSelf());
  // The game has ended: later ends are ignored.
  menu->OnEnd(false, 50, 0, -1);
  // Had the second end counted, there would be 1050 gold and a count of 2.
  EXPECT_EQ(menu->endCount(), 1);
  EXPECT_EQ(game::AchievementsManager::CurrentGold(), 1000);
}

TEST_F(GameMenuTest, AConfirmedVideoReviveRestartsTheLevel) {
  GameMenu* menu = MakeMenu(1);
  menu->OnEnd(false, 0, 0, -1);
  // The click just registers for the reward and asks for the video. The scene must stay as it is
  // until the host confirms.
  menu->RVButton_OnClick();
  EXPECT_TRUE(game::SendMsgAndroidUtil::CheckRegister("Rewardaddcoin"));
  EXPECT_TRUE(log_.Contains("看视频复活"));
  EXPECT_EQ(runtime_.scenes().activeScene().name(), "Test");
  // The host confirms the video: the current level loads again.
  game::SendMsgAndroidUtil::DispatchRewardEvent("Rewardaddcoin");
  // Loading takes a number of frames that is not fixed, so this waits for the scene by name. The
  // limit of 200 turns a load that never comes into a failed check instead of an endless loop.
  for (int i = 0; i < 200 && runtime_.scenes().activeScene().name() != "Level1"; ++i) Step();
  EXPECT_EQ(runtime_.scenes().activeScene().name(), "Level1");
}

}  // namespace
