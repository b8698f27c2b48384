/*
 * Shows notifications on a running test runtime and steps frames to check when they close, how
 * they slide in and what text they carry. A notice can end by its show time, by a tap on its panel
 * or by a touch anywhere, and each way is tried alone. Layout checks read the panel right after it
 * is shown for the start position, then again after enough frames for the resting one. Most tests
 * hold the notice in a Ref, which turns false when it closes.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/locale/languages/Languages.h"
#include "game/progress/AppInfo.h"
#include "game/ui/NotificationDebug.h"
#include "game/ui/UINotification.h"
#include "tests/game/ui/WindowsFixture.h"

namespace {

using game::UINotification;
using game::UINotificationParameters;
using windowstest::WindowsTest;

// Adds a shorthand for showing a notice with fixed text, and converts seconds to frames at 60
// frames per second.
class NotificationTest : public WindowsTest {
protected:
  // The time scale is set through a static call, so it is put back to 1 here, even when a test
  // stops early while the game is paused.
  ~NotificationTest() override { engine::Time::SetTimeScale(1.0f); }
  // The check inside is an EXPECT because an ASSERT can be used only in functions that return
  // void. A null notice is therefore still returned to the caller.
  UINotification* Show(float showTime, bool hideOnTouch, std::function<void()> onClick,
                       const UINotificationParameters& p = UINotificationParameters::MiddleSmall()) {
    UINotification* n =
        UINotification::ShowNotification(nullptr, "Quest completed", showTime, hideOnTouch, std::move(onClick), p);
    EXPECT_NE(n, nullptr);
    return n;
  }
  // Adding a half before the cast rounds to the nearest frame. For example 2.9 seconds gives 174
  // frames, even if the float product falls slightly below that.
  void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(NotificationTest, ItClosesAfterItsTimeOfGameTime) {
  engine::Ref<UINotification> n = Show(3.0f, false, nullptr);
  // The two waits bracket the limit of 180 frames: 174 frames must leave the notice open, and 12
  // more, 186 in all, must close it.
  Seconds(2.9f);
  EXPECT_TRUE(n) << "still shown";
  Seconds(0.2f);
  EXPECT_FALSE(n) << "closed";
}

TEST_F(NotificationTest, ATapRunsTheHandlerAndCloses) {
  int taps = 0;
  engine::Ref<UINotification> n = Show(3.0f, false, [&] { ++taps; });
  Step();
  // The button sits on the panel itself. Its handler and the closing both happen within the raise,
  // so no Step is needed before the checks.
  n->notificationPanel->GetComponent<engine::Button>()->onClick.Raise();
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(n) << "closed";
}

TEST_F(NotificationTest, WithoutATimeOutItWaitsForATouchAnywhere) {
  // A show time of 0 means no time limit, which the 1800 frames that follow confirm.
  engine::Ref<UINotification> n = Show(0.0f, true, nullptr);
  Seconds(30.0f);
  EXPECT_TRUE(n) << "still shown";
  // The press goes in through the input system and not through the panel's button, so it is
  // hideOnTouch that closes the notice.
  runtime_.System<engine::InputSystem>().PressPointer(0);
  Step(2);
  EXPECT_FALSE(n) << "closed";
}

TEST_F(NotificationTest, WhilePausedItSlidesInButDoesNotTimeOut) {
  game::AppInfo::Instance().SetPause(true);
  engine::Ref<UINotification> n = Show(1.0f, false, nullptr, UINotificationParameters::TopSmall());
  engine::RectTransform* panel = n->notificationPanel.Get();
  // Read before any frame has run: the panel already stands at its entry offset, one panel height
  // of 100 above its place.
  EXPECT_FLOAT_EQ(panel->anchoredPosition.y, 100.0f);
  // Longer than the show time of 1 second, so a countdown that ran during the pause would have
  // closed the notice by now.
  Seconds(1.5f);
  EXPECT_TRUE(n) << "still shown";
  EXPECT_NEAR(panel->anchoredPosition.y, 0.0f, 1e-3f) << "the entry ran in real time";
  game::AppInfo::Instance().SetPause(false);
  // The full second still has to pass after the pause ends; 66 frames cover the 60 needed.
  Seconds(1.1f);
  EXPECT_FALSE(n) << "closed";
}

TEST_F(NotificationTest, FromTheTopItStartsOnePanelHigherAndOvershootsIntoPlace) {
  engine::Ref<UINotification> n = Show(0.0f, false, nullptr, UINotificationParameters::TopBig());
  engine::RectTransform* panel = n->notificationPanel.Get();
  EXPECT_EQ(panel->anchorMin, engine::Vector2(0.5f, 1.0f));
  EXPECT_EQ(panel->pivot, engine::Vector2(0.5f, 1.0f));
  EXPECT_EQ(panel->sizeDelta, engine::Vector2(400.0f, 200.0f));
  EXPECT_FLOAT_EQ(panel->anchoredPosition.y, 200.0f);
  // The lowest point must be tracked frame by frame, because the panel ends at 0 and the overshoot
  // cannot be seen from its final position.
  float lowest = panel->anchoredPosition.y;
  for (int i = 0; i < 60; ++i) {
    Step();
    lowest = std::min(lowest, panel->anchoredPosition.y);
  }
  EXPECT_LT(lowest, 0.0f) << "an elastic entry passes its resting place";
  Step(2);  // the last frame of the second
  EXPECT_NEAR(panel->anchoredPosition.y, 0.0f, 1e-3f);
}

TEST_F(NotificationTest, TheMiddleLayoutsAreCentredWithoutMovement) {
  engine::Ref<UINotification> n = Show(0.0f, false, nullptr, UINotificationParameters::MiddleSmall());
  engine::RectTransform* panel = n->notificationPanel.Get();
  Step(5);
  EXPECT_EQ(panel->anchorMin, engine::Vector2(0.5f, 0.5f));
  EXPECT_EQ(panel->anchorMax, engine::Vector2(0.5f, 0.5f));
  // With anchors at one half and an offset of zero on both axes, the panel rests in the centre;
  // five frames have passed without moving it.
  EXPECT_EQ(panel->anchoredPosition, engine::Vector2(0.0f));
  EXPECT_EQ(panel->sizeDelta, engine::Vector2(400.0f, 100.0f));
}

TEST_F(NotificationTest, TheMessageIsLookedUpAsAKey) {
  game::Languages::Set("Italian");
  UINotification* keyed = Show(0.0f, false, nullptr);
  EXPECT_EQ(keyed->message->text(), "Missione compiuta");
  // This text has no translation, so it must come through unchanged instead of turning empty or
  // into an error.
  UINotification* plain = UINotification::ShowNotification(nullptr, "Already plain", 0.0f, false, nullptr,
                                                           UINotificationParameters::TopSmall());
  EXPECT_EQ(plain->message->text(), "Already plain");
}

TEST_F(NotificationTest, ThePresetsAndTheirEntries) {
  // One row of the table: the parameters, then the size, anchor and entry offset expected from
  // them.
  struct Case {
    UINotificationParameters p;
    float width, height;
    game::NotificationAchor anchor;
    engine::Vector2 entry;
  };
  // The offset is the panel's own size along the axis it enters on: plus the height from the top,
  // minus the height from the bottom, minus the width from the left, plus the width from the
  // right. So TopBig, 200 high, starts at y 200, and a panel 300 wide from the left starts at x
  // -300. Middle presets and ALPHA do not move, so their offset is zero.
  const Case cases[] = {
      {UINotificationParameters::TopSmall(), 400, 100, game::NotificationAchor::TOP, {0, 100}},
      {UINotificationParameters::TopBig(), 400, 200, game::NotificationAchor::TOP, {0, 200}},
      {UINotificationParameters::MiddleSmall(), 400, 100, game::NotificationAchor::MIDDLE, {0, 0}},
      {UINotificationParameters::MiddleBig(), 400, 200, game::NotificationAchor::MIDDLE, {0, 0}},
      {UINotificationParameters::BottomSmall(), 400, 100, game::NotificationAchor::BOTTOM, {0, -100}},
      {UINotificationParameters::BottomBig(), 400, 200, game::NotificationAchor::BOTTOM, {0, -200}},
      {{{300, 80}, game::NotificationAchor::TOP, game::AnimationType::FROMLEFT},
       300,
       80,
       game::NotificationAchor::TOP,
       {-300, 0}},
      {{{300, 80}, game::NotificationAchor::TOP, game::AnimationType::FROMRIGHT},
       300,
       80,
       game::NotificationAchor::TOP,
       {300, 0}},
      {{{300, 80}, game::NotificationAchor::TOP, game::AnimationType::ALPHA},
       300,
       80,
       game::NotificationAchor::TOP,
       {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.p.size.x, c.width);
    EXPECT_EQ(c.p.size.y, c.height);
    EXPECT_EQ(c.p.anchoredTo, c.anchor);
    EXPECT_EQ(UINotification::EntryOffset(c.p), c.entry);
  }
}

TEST_F(NotificationTest, TheDebugPanelShowsOneTouchClosedNoticePerPreset) {
  game::NotificationDebug* debug = engine::GameObject::Create("Debug")->AddComponent<game::NotificationDebug>();
  engine::Ref<UINotification> n = debug->Show(game::NotificationDebug::Preset::BottomSmall);
  ASSERT_TRUE(n);
  EXPECT_EQ(n->message->text(), "Test notification");
  EXPECT_TRUE(n->hideOnClickOnScreen);
  EXPECT_EQ(n->notificationPanel->anchorMin, engine::Vector2(0.5f, 0.0f));
  // Ten seconds without a touch show that this notice has no time limit either.
  Seconds(10.0f);
  EXPECT_TRUE(n) << "still shown";
}

TEST_F(NotificationTest, AMissingTemplateIsAnError) {
  engine::Resources::SetRoot("/nonexistent-content");
  EXPECT_EQ(UINotification::ShowNotification(nullptr, "x", 1.0f, false, nullptr, UINotificationParameters::TopSmall()),
            nullptr);
  // Restored before the log is checked, so the root does not stay on the missing folder.
  engine::Resources::SetRoot(HEROCITY_CONTENT_DIR);
  EXPECT_TRUE(log_.Contains("notification template 'templates/UINotification' is missing; notification not shown"));
}

}  // namespace
