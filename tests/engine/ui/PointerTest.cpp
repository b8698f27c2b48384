/*
 * Drives the UI with a faked pointer and checks which widget gets it and how that widget responds.
 * A test builds canvases and widgets through the UiTest fixture, sets pointer state on input(),
 * then runs frames with Step() or a whole click with Tap(). Position and button state are set
 * before the Step() that should see them. Results are read from click counters, event handlers and
 * the widgets' own state.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace uitest {
namespace {

using engine::Button;
using engine::Canvas;
using engine::GameObject;
using engine::Vector2;

// Middle of the 1920 x 1080 screen, so it lies inside full-screen widgets as well as rects centred
// on their canvas.
const Vector2 kCentre(960.0f, 540.0f);

// Counts clicks of a button for as long as the test runs.
struct ClickCounter {
  // The handler captures this, so a counter must stay where it was built. clicks is declared
  // before subscription and is therefore 0 before the handler exists.
  explicit ClickCounter(Button& button) : subscription(button.onClick.Subscribe([this] { ++clicks; })) {}
  int clicks = 0;
  engine::Subscription subscription;
};

// Runs a hook in Update (destroys things mid-frame).
class UpdateHook final : public engine::Component {
public:
  std::function<void()> hook;
  void Update() override {
    // std::exchange empties the member before the call, so a hook runs once, and the callable
    // lives in a temporary until it returns.
    if (hook) std::exchange(hook, nullptr)();
  }
};

TEST_F(UiTest, PointerGoesToTheHigherCanvasWhateverTheCreationOrder) {
  // The higher canvas is made first, so a rule based on creation order would send the click to the
  // wrong one.
  Canvas* high = MakeCanvas("High", 5);
  Canvas* low = MakeCanvas("Low", 0);
  ClickCounter onHigh(*MakeFullScreen<Button>("Button", *high));
  ClickCounter onLow(*MakeFullScreen<Button>("Button", *low));

  Tap(kCentre);
  EXPECT_EQ(onHigh.clicks, 1);
  EXPECT_EQ(onLow.clicks, 0);

  // Order 10 now beats 5 with no other call in between, so the change must count from the next
  // tap; onHigh stays at its old 1.
  low->sortingOrder = 10;
  Tap(kCentre);
  EXPECT_EQ(onHigh.clicks, 1);
  EXPECT_EQ(onLow.clicks, 1);
}

TEST_F(UiTest, LaterSiblingsLieOverEarlierOnes) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  ClickCounter first(*MakeFullScreen<Button>("First", *canvas));
  ClickCounter second(*MakeFullScreen<Button>("Second", *canvas));
  Tap(kCentre);
  EXPECT_EQ(second.clicks, 1);
  EXPECT_EQ(first.clicks, 0);
  GameObject::Find("Canvas/First")->transform().SetAsLastSibling();
  Tap(kCentre);
  EXPECT_EQ(first.clicks, 1);
}

TEST_F(UiTest, NestedCanvasLiesOverItsParentByItsOwnOrder) {
  Canvas* window = MakeCanvas("Window", 0);
  // Anchors from 0 to 1 with no offset and no extra size make the popup cover the whole window, so
  // only the order decides who gets the tap.
  engine::RectTransform* popupRect =
      MakeRect("Popup", window->gameObject(), Vector2(0.0f), Vector2(1.0f), Vector2(0.0f), Vector2(0.0f));
  auto* popup = popupRect->gameObject().AddComponent<Canvas>();
  popup->sortingOrder = 1;
  ClickCounter inPopup(*MakeFullScreen<Button>("Close", *popup));
  ClickCounter behind(*MakeFullScreen<Button>("Background", *window));  // a later sibling, lower canvas

  Tap(kCentre);
  EXPECT_EQ(inPopup.clicks, 1);
  EXPECT_EQ(behind.clicks, 0);
  popup->SetEnabled(false);  // its widgets now draw as part of the window, under the later sibling
  Tap(kCentre);
  EXPECT_EQ(behind.clicks, 1);
}

struct HideCase {
  const char* what;
  friend void PrintTo(const HideCase& c, std::ostream* os) { *os << c.what; }
  std::function<void(Canvas& top, Button& button)> hide;
};

class HiddenWidgets : public UiTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(HiddenWidgets, LetThePointerThroughToTheCanvasBelow) {
  Canvas* top = MakeCanvas("Top", 1);
  Canvas* bottom = MakeCanvas("Bottom", 0);
  Button* covering = MakeFullScreen<Button>("Button", *top);
  ClickCounter onTop(*covering);
  ClickCounter onBottom(*MakeFullScreen<Button>("Button", *bottom));

  GetParam().hide(*top, *covering);
  Tap(kCentre);
  EXPECT_EQ(onTop.clicks, 0) << GetParam().what;
  EXPECT_EQ(onBottom.clicks, 1) << GetParam().what;
}

// Two cases touch only the image and leave the button enabled, yet the tap passes through: the
// image is what catches the pointer for the button. The others switch off the object, the canvas
// or the canvas object.
INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenWidgets,
    ::testing::Values(HideCase{"object inactive", [](Canvas&, Button& b) { b.gameObject().SetActive(false); }},
                      HideCase{"image disabled",
                               [](Canvas&, Button& b) { b.GetComponent<engine::Image>()->SetEnabled(false); }},
                      HideCase{"image not a pointer target",
                               [](Canvas&, Button& b) { b.GetComponent<engine::Image>()->raycastTarget = false; }},
                      HideCase{"canvas disabled", [](Canvas& c, Button&) { c.SetEnabled(false); }},
                      HideCase{"canvas object inactive", [](Canvas& c, Button&) { c.gameObject().SetActive(false); }}),
    CaseName());

TEST_F(UiTest, NonInteractableButtonTakesNoClickButStillCoversWhatIsBelow) {
  Canvas* top = MakeCanvas("Top", 1);
  Canvas* bottom = MakeCanvas("Bottom", 0);
  Button* greyed = MakeFullScreen<Button>("Button", *top);
  ClickCounter onTop(*greyed);
  ClickCounter onBottom(*MakeFullScreen<Button>("Button", *bottom));
  // The button's image remains a pointer target, so the greyed button swallows the tap and neither
  // counter moves.
  greyed->SetInteractable(false);

  Tap(kCentre);
  EXPECT_EQ(onTop.clicks, 0);
  EXPECT_EQ(onBottom.clicks, 0);
  EXPECT_EQ(greyed->GetComponent<engine::Image>()->tint(), greyed->disabledColor);

  greyed->SetInteractable(true);
  Tap(kCentre);
  EXPECT_EQ(onTop.clicks, 1);
}

TEST_F(UiTest, ReleaseAwayFromTheButtonIsNoClick) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  engine::RectTransform* rect = MakeRect("Button", canvas->gameObject());
  rect->gameObject().AddComponent<engine::Image>();
  Button* button = rect->gameObject().AddComponent<Button>();
  ClickCounter counter(*button);

  input().SetPointerPosition(kCentre);
  input().SetPointer(0, true);
  Step();
  EXPECT_TRUE(button->isPressed());
  input().SetPointerPosition(Vector2(10.0f, 10.0f));
  input().SetPointer(0, false);
  Step();
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(counter.clicks, 0);

  // The button spans 910 to 1010 across and 490 to 590 up, so (1009, 491) is one pixel in from a
  // corner.
  Tap(kCentre + Vector2(49.0f, -49.0f));  // inside the 100 x 100 button
  EXPECT_EQ(counter.clicks, 1);
}

TEST_F(UiTest, ButtonWhoseClickDestroysItsCanvasDoesNotCrash) {
  Canvas* canvas = MakeCanvas("Window", 0);
  Button* ok = MakeFullScreen<Button>("OK", *canvas);
  int after = 0;
  // This handler destroys the canvas that owns the button while the click is still being
  // delivered. The canvas pointer must not be used after the tap.
  auto close = ok->onClick.Subscribe([canvas] { engine::Destroy(&canvas->gameObject()); });
  auto later = ok->onClick.Subscribe([&after] { ++after; });
  Tap(kCentre);
  EXPECT_EQ(after, 1);  // handlers already bound still run in that frame
  EXPECT_EQ(GameObject::Find("Window"), nullptr);
  EXPECT_TRUE(ui().ActiveCanvases().empty());
  Tap(kCentre);
  EXPECT_EQ(after, 1);
}

TEST_F(UiTest, ButtonPressedWhenItsCanvasIsDestroyedBeforeTheReleaseDoesNotCrash) {
  Canvas* canvas = MakeCanvas("Window", 0);
  ClickCounter counter(*MakeFullScreen<Button>("OK", *canvas));
  auto* hook = GameObject::Create("Hook")->AddComponent<UpdateHook>();
  input().SetPointerPosition(kCentre);
  input().PressPointer(0);
  // Pressed at this frame's start; the canvas goes in the same frame's Update.
  hook->hook = [canvas] { engine::Destroy(&canvas->gameObject()); };
  // Three frames cover the press, the destruction and the release, which then has no button to
  // reach.
  Step(3);
  EXPECT_EQ(counter.clicks, 0);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
}

TEST_F(UiTest, PointerDownAnywhereIsReportedEvenWithoutAWidget) {
  MakeCanvas("Canvas", 0);
  int downs = 0;
  // A marker that is not null, so the nullptr expected below can only have been written by the
  // handler; it is compared, not dereferenced.
  engine::GameObject* hitSeen = reinterpret_cast<GameObject*>(1);
  auto sub = ui().onPointerDown.Subscribe([&](const engine::PointerEventData& e) {
    ++downs;
    hitSeen = e.hit;
  });
  Tap(Vector2(5.0f, 5.0f));
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(hitSeen, nullptr);
}

TEST_F(UiTest, SliderFollowsPressAndDrag) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  engine::RectTransform* rect =
      MakeRect("Slider", canvas->gameObject(), Vector2(0.5f), Vector2(0.5f), Vector2(0.0f), Vector2(400.0f, 40.0f));
  rect->gameObject().AddComponent<engine::Image>();
  auto* slider = rect->gameObject().AddComponent<engine::Slider>();
  slider->maxValue = 100.0f;
  slider->wholeNumbers = true;
  float reported = -1.0f;
  auto sub = slider->onValueChanged.Subscribe([&](float v) { reported = v; });

  // The 400-unit slider is centred on x = 960, so it runs from 760 to 1160, and 100 / 400 of a 0
  // to 100 range is 25.
  input().SetPointerPosition(Vector2(760.0f + 100.0f, 540.0f));
  input().SetPointer(0, true);
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 25.0f);
  input().SetPointerPosition(Vector2(760.0f + 301.0f, 540.0f));
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 75.0f);  // 75.25 rounded
  // Past the right end the drag goes on outside the rect, and the value stops at maxValue.
  input().SetPointerPosition(Vector2(1900.0f, 540.0f));
  Step();
  input().SetPointer(0, false);
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 100.0f);
  EXPECT_FLOAT_EQ(reported, 100.0f);
}

TEST_F(UiTest, ScrollViewDragsItsContentWithinRange) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  engine::Device::SetScreenSize(960, 540);  // half scale: one pixel is two units
  engine::RectTransform* view =
      MakeRect("Scroll", canvas->gameObject(), Vector2(0.5f), Vector2(0.5f), Vector2(0.0f), Vector2(300.0f, 100.0f));
  view->gameObject().AddComponent<engine::Image>();
  engine::RectTransform* content =
      MakeRect("Content", view->gameObject(), Vector2(0.0f, 1.0f), Vector2(1.0f), Vector2(0.0f), Vector2(0.0f, 300.0f));
  // With anchors and pivot at the top edge, anchoredPosition.y grows from 0 as the content is
  // dragged up.
  content->pivot = Vector2(0.5f, 1.0f);
  auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
  scroll->content = content;

  // The view is 150 x 50 pixels on this screen, from y 245 to 295, so y = 260 is inside it. Going
  // up 25 pixels moves the content 50 units.
  input().SetPointerPosition(Vector2(480.0f, 520.0f / 2.0f));
  input().SetPointer(0, true);
  Step();
  input().SetPointerPosition(Vector2(480.0f, 520.0f / 2.0f + 25.0f));
  Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 50.0f);
  // Another 255 pixels would add 510 units, but the content stops at 300 - 100 = 200, its bottom
  // end, where the normalized position is 0.
  input().SetPointerPosition(Vector2(480.0f, 540.0f));
  Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 200.0f);  // 300 tall in a 100 view
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

TEST_F(UiTest, InputFieldTakesTypedTextUntilTheEditEnds) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  engine::RectTransform* rect =
      MakeRect("Name", canvas->gameObject(), Vector2(0.5f), Vector2(0.5f), Vector2(0.0f), Vector2(400.0f, 60.0f));
  rect->gameObject().AddComponent<engine::Image>();
  auto* shown = MakeRect("Text", rect->gameObject())->gameObject().AddComponent<engine::Text>();
  auto* field = rect->gameObject().AddComponent<engine::InputField>();
  field->textComponent = shown;
  field->characterLimit = 5;
  std::vector<std::string> ended;
  auto sub = field->onEndEdit.Subscribe([&](const std::string& text) { ended.push_back(text); });

  ui().SubmitText("ignored");  // nothing focused yet
  Tap(kCentre);
  ASSERT_TRUE(field->isFocused());
  // Five characters but seven bytes in UTF-8, so the limit has to count code points. Once it is
  // reached, further text adds nothing.
  ui().SubmitText("Ёж<b>");
  EXPECT_EQ(field->text(), "Ёж<b>");
  ui().SubmitText("xyz");
  EXPECT_EQ(field->text(), "Ёж<b>") << "five characters at most";
  EXPECT_EQ(shown->runs().front().text, "Ёж<b>") << "typed tags show as typed";
  input().PressKey("Backspace");
  Step();
  EXPECT_EQ(field->text(), "Ёж<b");
  input().PressKey("Return");
  Step();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"Ёж<b"});

  // The handler runs once per edit: first for Return, then for the press at (10, 10), which is
  // outside the 400 x 60 field.
  Tap(kCentre);
  Tap(Vector2(10.0f, 10.0f));  // a press elsewhere ends the edit too
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended.size(), 2u);
}

}  // namespace
}  // namespace uitest
