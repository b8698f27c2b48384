/*
 * Checks what the player sees of a quest: the offer button, the dialog, the countdown, the ending
 * text and the notifications, with one test of the quest items' counts at the end. QuestPanel
 * builds a QuestUI from loose widgets beside a live RuxQuestSystem. A test brings up a quest with
 * Offer, accepts or ends it through the UI's click handlers or the system itself, and reads the
 * widgets back. After an accept or a dialog click it steps frames before it looks, because panel
 * and dialog are checked as the next frame leaves them.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/jobs/BaseQuest.h"
#include "game/jobs/InventoryQuestItems.h"
#include "game/jobs/QuestUI.h"
#include "game/jobs/RuxDialogWindow.h"
#include "game/ui/UIManager.h"
#include "game/ui/UINotification.h"
#include "tests/game/jobs/JobsTestSupport.h"

namespace {

using engine::GameObject;
using game::QuestUI;
using game::RuxDialogWindow;
using game::RuxQuestSystem;

struct TimeCase {
  float seconds;
  const char* text;
};

class QuestTimeLine : public ::testing::TestWithParam<TimeCase> {};

TEST_P(QuestTimeLine, TheCountdownShowsMinutesAndSecondsWithoutHours) {
  EXPECT_EQ(QuestUI::TimeLine("Time left", GetParam().seconds), GetParam().text);
}

// Fractions are cut, not rounded: 65.4 s is one minute and 5 s, and 9.99 s stays 9. 3725 s is 1 h
// 2 min 5 s; the hour is dropped, which leaves 02 : 05 and not 62 : 05.
INSTANTIATE_TEST_SUITE_P(Times, QuestTimeLine,
                         ::testing::Values(TimeCase{65.4f, "Time left : 01 : 05"},
                                           TimeCase{9.99f, "Time left : 00 : 09"},
                                           TimeCase{3725.0f, "Time left : 02 : 05"},
                                           TimeCase{0.0f, "Time left : 00 : 00"}));

class QuestPanel : public jobstest::JobsTest {
protected:
  QuestPanel() {
    // UIManager keeps state outside the scene, so it is reset here before a new one is made and
    // again in the destructor, to leave nothing to the next test.
    game::UIManager::Reset();
    GameObject* manager = GameObject::Create("UIManager");
    manager->AddComponent<game::UIManager>();
    GameObject* panel = GameObject::Create("QuestPanel");
    // The panel stays inactive until its widget fields are filled, so that whatever QuestUI does
    // on becoming active finds them set.
    panel->SetActive(false);
    ui_ = panel->AddComponent<QuestUI>();
    ui_->questButton = Widget<engine::Button>("QuestButton");
    ui_->questButton->gameObject().AddComponent<engine::Image>();
    ui_->infoButton = Widget<engine::Button>("InfoButton");
    ui_->enemyText = Widget<engine::Text>("EnemyText");
    ui_->timeText = Widget<engine::Text>("TimeText");
    ui_->doneText = Widget<engine::Text>("DoneText");
    panel->SetActive(true);
    system_ = GameObject::Create("Quests")->AddComponent<RuxQuestSystem>();
  }
  ~QuestPanel() override { game::UIManager::Reset(); }
  template <class T>
  T* Widget(const std::string& name) {
    return GameObject::Create(name)->AddComponent<T>();
  }
  // Adds one entry and waits for it to be offered. The entry at the stored progress is the one
  // that comes up, so a test may call this again after a success. A failed ASSERT here leaves only
  // this helper; the calling test runs on.
  void Offer(const char* quest) {
    system_->quests.push_back({quest});  // each success moves on one entry
    StepSeconds(12.1);
    ASSERT_TRUE(RuxQuestSystem::questIsReady);
  }
  // Reads the widget's own switch, not whether its parents are active.
  static bool Shown(const engine::Component* widget) { return widget->gameObject().activeSelf(); }
  static RuxDialogWindow* Dialog() { return engine::FindObjectOfType<RuxDialogWindow>(); }

  QuestUI* ui_ = nullptr;
  RuxQuestSystem* system_ = nullptr;
};

TEST_F(QuestPanel, AnOfferWithoutTimeOrEnemiesShowsOnlyTheInfoButtonOnceAccepted) {
  Step(1, jobstest::kFrame);
  EXPECT_FALSE(Shown(ui_->questButton.Get()));
  Offer("tests/jobs/QuestA");
  EXPECT_TRUE(Shown(ui_->questButton.Get()));
  ui_->QuestButton_OnClick();
  RuxDialogWindow* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->titleText->text(), "QuestA");
  EXPECT_EQ(dialog->goldText->text(), "50");
  EXPECT_EQ(dialog->expText->text(), "200");
  // Raising onClick stands for a press of the button. The frame after it lets the dialog go and
  // the panel take up the running quest before either is checked.
  dialog->acceptButton->onClick.Raise();
  Step(1, jobstest::kFrame);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_FALSE(Shown(ui_->questButton.Get()));
  EXPECT_TRUE(Shown(ui_->infoButton.Get()));
  EXPECT_FALSE(Shown(ui_->timeText.Get()));
  EXPECT_FALSE(Shown(ui_->enemyText.Get()));
}

TEST_F(QuestPanel, DecliningClosesTheDialogAndKeepsTheQuestButton) {
  Offer("tests/jobs/QuestA");
  ui_->QuestButton_OnClick();
  ASSERT_NE(Dialog(), nullptr);
  Dialog()->discardButton->onClick.Raise();
  Step(1, jobstest::kFrame);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(Shown(ui_->questButton.Get()));
  // Declining closes the dialog only: no quest starts, and the offer can still be opened from the
  // button.
  EXPECT_FALSE(system_->running());
}

TEST_F(QuestPanel, TheInfoDialogHasOnlyTheAcceptButtonAndLeavesTheQuestRunning) {
  Offer("tests/jobs/QuestTimed");
  ASSERT_TRUE(RuxQuestSystem::AcceptQuest());
  StepSeconds(0.5);
  EXPECT_TRUE(Shown(ui_->timeText.Get()));
  // The limit is about 100 s. Half a second in, some 99.5 s are left, cut to 99, which is 1 minute
  // and 39 seconds.
  EXPECT_EQ(ui_->timeText->text(), "Time left : 01 : 39");
  ui_->InfoButton_OnClick();
  RuxDialogWindow* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->acceptButton->gameObject().activeSelf());
  EXPECT_FALSE(dialog->discardButton->gameObject().activeSelf());
  // The same window serves the offer and the info. Opened for a running quest, its accept button
  // just closes it, so the quest must still be running afterwards.
  dialog->acceptButton->onClick.Raise();
  Step(1, jobstest::kFrame);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(system_->running());
  EXPECT_TRUE(log_.Contains("info_button"));
}

TEST_F(QuestPanel, ASuccessShowsTheEndingTextForFiveSecondsAndAFailureShowsNone) {
  Offer("tests/jobs/QuestA");
  ASSERT_TRUE(RuxQuestSystem::AcceptQuest());
  Step(1, jobstest::kFrame);
  // The quest is ended by hand, without playing it. The text and the info button are checked with
  // no frame between, so the panel has to answer within the call.
  system_->curQuest->Completed(true);
  EXPECT_TRUE(Shown(ui_->doneText.Get()));
  EXPECT_EQ(ui_->doneText->text(), "QuestAEnd");
  EXPECT_FALSE(Shown(ui_->infoButton.Get()));
  std::vector<game::UINotification*> notes = engine::FindObjectsOfType<game::UINotification>();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0]->message->text(), "Quest completed");
  StepSeconds(5.1);
  EXPECT_FALSE(Shown(ui_->doneText.Get()));

  // The success above moved the progress to 1, so the entry added here, at index 1, is the next
  // one offered.
  Offer("tests/jobs/QuestA");
  ASSERT_TRUE(RuxQuestSystem::AcceptQuest());
  Step(1, jobstest::kFrame);
  system_->curQuest->Completed(false);
  EXPECT_FALSE(Shown(ui_->doneText.Get()));
  notes = engine::FindObjectsOfType<game::UINotification>();
  // The number of notifications is left open, as the one from the success may still be there; the
  // failure's message is expected in the last one found.
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.back()->message->text(), "Quest failed");
}

TEST_F(QuestPanel, AnItemNeverAddedCountsZeroAndIsLogged) {
  auto* items = GameObject::Create("Items")->AddComponent<game::InventoryQuestItems>();
  items->AddItem(3, engine::Sprite{"ui/Button"}, 2);
  // ChangeCount sets the count and does not add to it: 2 becomes 5, not 7.
  items->ChangeCount(3, 5);
  EXPECT_EQ(items->GetCountFromItem(3), 5);
  EXPECT_EQ(items->GetCountFromItem(7), 0);
  EXPECT_TRUE(log_.Contains("Not Finding item id: 7"));
  items->RemoveItem(3);
  EXPECT_TRUE(items->listItems.empty());
}

}  // namespace
