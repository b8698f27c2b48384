/*
 * Tests on-screen controls that feed the engine's Input: a stick that sets two axes and a button
 * that holds a named input button. The fixture puts the stick on a canvas of order 0; tests work
 * the controls with the pointer, or with touches for further fingers, and read the result back
 * from Input. What a widget sets in one frame shows in Input in the next, so those checks need an
 * extra Step(), while the widget's own state can be read sooner.
 */
#include "engine/ui/InputButton.h"
#include "engine/ui/VirtualStick.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Input;
using engine::Vector2;

class TouchWidgetsTest : public uitest::UiTest {
protected:
  TouchWidgetsTest() {
    canvas_ = MakeCanvas("Controls", 0);
    // A 200-pixel stick centred at (400, 300) of the 1920x1080 screen.
    engine::RectTransform* rect = MakeRect("Stick", canvas_->gameObject(), Vector2(0.0f), Vector2(0.0f),
                                           Vector2(400.0f, 300.0f), Vector2(200.0f));
    rect->gameObject().AddComponent<engine::Image>();
    knob_ = MakeRect("Knob", rect->gameObject(), Vector2(0.5f), Vector2(0.5f), Vector2(0.0f), Vector2(60.0f));
    stick_ = rect->gameObject().AddComponent<engine::VirtualStick>();
    stick_->knob = knob_;
    Step();
  }
  // The UI reads the pointer after input latches, so what a widget sets
  // reads from the frame after.
  void Press(const Vector2& at) {
    input().SetPointerPosition(at);
    input().SetPointer(0, true);
    Step(2);
  }
  void MoveTo(const Vector2& at) {
    input().SetPointerPosition(at);
    Step(2);
  }
  // Runs just the frame in which the widget sees the release; the tests add a Step() before they
  // read Input.
  void Release() {
    input().SetPointer(0, false);
    Step();
  }

  engine::Canvas* canvas_ = nullptr;
  engine::RectTransform* knob_ = nullptr;
  engine::VirtualStick* stick_ = nullptr;
};

TEST_F(TouchWidgetsTest, DraggingTheStickSetsTheAxesAndTheKnobFollows) {
  // Axes are the offset from (400, 300) over the radius of 100, so 50 to the right is 0.5. Longer
  // offsets are cut to length 1 with their direction kept: (300, 300) becomes (0.7071, 0.7071).
  // The knob moves by the axes times 100.
  const struct {
    Vector2 at;
    Vector2 axes;
  } path[] = {
      {{450.0f, 300.0f}, {0.5f, 0.0f}},   // pressed right of the centre
      {{400.0f, 250.0f}, {0.0f, -0.5f}},  // dragged below it
      {{400.0f, 700.0f}, {0.0f, 1.0f}},   // far past the rim: full deflection, no more
      {{700.0f, 600.0f}, {0.7071f, 0.7071f}},
  };
  Press(path[0].at);
  for (const auto& p : path) {
    MoveTo(p.at);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), p.axes.x, 1e-3f) << p.at.x << "," << p.at.y;
    EXPECT_NEAR(Input::GetAxis("Vertical"), p.axes.y, 1e-3f) << p.at.x << "," << p.at.y;
    EXPECT_NEAR(knob_->anchoredPosition.x, p.axes.x * 100.0f, 0.1f);
    EXPECT_NEAR(knob_->anchoredPosition.y, p.axes.y * 100.0f, 0.1f);
  }
  EXPECT_TRUE(stick_->isDragged());
}

TEST_F(TouchWidgetsTest, LettingGoClearsTheAxesSoTheKeysCountAgain) {
  Press({500.0f, 300.0f});
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  // A stays held past the release, so the axis then goes to -1 and not to 0.
  input().SetKey("A", true);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);  // the stick overrides the key
  Release();
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  EXPECT_EQ(knob_->anchoredPosition, Vector2(0.0f));
  EXPECT_FALSE(stick_->isDragged());
}

TEST_F(TouchWidgetsTest, HidingTheStickMidDragReleasesIt) {
  Press({400.0f, 400.0f});
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
  // The pointer is still down here, so the release comes from hiding the canvas alone.
  canvas_->gameObject().SetActive(false);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
  EXPECT_FALSE(stick_->isDragged());
}

TEST_F(TouchWidgetsTest, PressOutsideTheStickLeavesTheAxesAlone) {
  // The stick covers 300 to 500 across and 200 to 400 up, far from this point.
  Press({1500.0f, 900.0f});
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_FALSE(stick_->isDragged());
}

TEST_F(TouchWidgetsTest, InputButtonHoldsItsButtonWhileHeldAndATapStillShows) {
  auto* jump = MakeFullScreen<engine::InputButton>("Jump", *MakeCanvas("Buttons", 5));
  jump->button = "Jump";
  Press({1500.0f, 900.0f});
  Step();
  EXPECT_TRUE(Input::GetButton("Jump"));
  Step(3);
  EXPECT_TRUE(Input::GetButton("Jump"));
  Release();
  Step();
  EXPECT_FALSE(Input::GetButton("Jump"));
  // A tap: the pointer is down for one frame only.
  int downs = 0;
  input().SetPointerPosition({1500.0f, 900.0f});
  input().PressPointer(0);
  // Exactly one of these frames may report the press: none would mean the tap was lost, more that
  // it repeated.
  for (int i = 0; i < 4; ++i) {
    Step();
    downs += Input::GetButtonDown("Jump") ? 1 : 0;
  }
  EXPECT_EQ(downs, 1);
  jump->SetInteractable(false);
  Press({1500.0f, 900.0f});
  Step();
  EXPECT_FALSE(Input::GetButton("Jump"));
}

// The first finger is the pointer; the others reach the controls as
// touches, so the stick and a button work at the same time.
TEST_F(TouchWidgetsTest, ASecondFingerWorksTheStickWhileTheFirstHoldsAButton) {
  // Order -5 puts the full-screen button under the stick, so a finger at (450, 300) meets the
  // stick first.
  auto* jump = MakeFullScreen<engine::InputButton>("Jump", *MakeCanvas("Buttons", -5));
  jump->button = "Jump";
  using engine::Touch;
  using engine::TouchPhase;
  Press({1500.0f, 900.0f});  // the first finger, on the button
  // Finger 0 is the one the pointer already stands for; finger 1 drives the stick, 50 / 100 = 0.5
  // to the right.
  input().SetTouches(
      {Touch{0, {1500.0f, 900.0f}, TouchPhase::Stationary}, Touch{1, {450.0f, 300.0f}, TouchPhase::Began}});
  Step(2);
  EXPECT_TRUE(Input::GetButton("Jump"));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
  EXPECT_TRUE(stick_->isPressed());  // tinted as held, like a pointer press
  input().SetTouches(
      {Touch{0, {1500.0f, 900.0f}, TouchPhase::Stationary}, Touch{1, {400.0f, 200.0f}, TouchPhase::Moved}});
  Step(2);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.0f);
  // Ended lets go of the stick and clears its axes, while the button under the first finger must
  // stay held.
  input().SetTouches(
      {Touch{0, {1500.0f, 900.0f}, TouchPhase::Stationary}, Touch{1, {400.0f, 200.0f}, TouchPhase::Ended}});
  Step(2);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
  EXPECT_FALSE(stick_->isDragged());
  EXPECT_TRUE(Input::GetButton("Jump"));
  EXPECT_FALSE(stick_->isPressed());
  Release();
  Step();
  EXPECT_FALSE(Input::GetButton("Jump"));
}

TEST_F(TouchWidgetsTest, FingersThatLandElsewhereOrAreThePointerAreNotClaimed) {
  using engine::Touch;
  using engine::TouchPhase;
  const Touch ignored[] = {
      Touch{1, {1500.0f, 900.0f}, TouchPhase::Began},  // outside the stick
      Touch{2, {450.0f, 300.0f}, TouchPhase::Moved},   // slid in from outside
      Touch{0, {450.0f, 300.0f}, TouchPhase::Began},   // the pointer's finger: the UI system's
  };
  for (const Touch& t : ignored) {
    input().SetTouches({t});
    Step(2);
    EXPECT_FALSE(stick_->isDragged()) << t.fingerId;
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f) << t.fingerId;
    // Empties the list so that the next case starts with no finger down.
    input().SetTouches({});
    Step();
  }
}

TEST_F(TouchWidgetsTest, AFingerTapOnAButtonStillShowsAsAPress) {
  auto* fire = MakeFullScreen<engine::InputButton>("Fire", *MakeCanvas("Buttons", -5));
  fire->button = "Fire1";
  input().SetTouches({engine::Touch{1, {1500.0f, 900.0f}, engine::TouchPhase::Began}});
  // One frame is enough for the widget to count as pressed, but Input shows it from the next, so
  // counting can begin in the loop below.
  Step();
  EXPECT_TRUE(fire->isPressed());
  input().SetTouches({engine::Touch{1, {1500.0f, 900.0f}, engine::TouchPhase::Ended}});
  int downs = 0;
  for (int i = 0; i < 4; ++i) {
    Step();
    downs += Input::GetButtonDown("Fire1") ? 1 : 0;
    // Ended is reported for one frame, then the finger leaves the list.
    if (i == 0) input().SetTouches({});
  }
  EXPECT_EQ(downs, 1);
  EXPECT_FALSE(Input::GetButton("Fire1"));
  EXPECT_FALSE(fire->isPressed());
}

}  // namespace
