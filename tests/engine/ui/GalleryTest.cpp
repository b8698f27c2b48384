/*
 * Loads the UIGallery scene and drives it through console commands and direct widget calls. The
 * constructor registers the commands before loading, so each test starts with a fresh gallery and
 * a working console. Tests look objects up by their path in the scene, so renaming or moving one
 * there breaks them. Expected numbers, such as the slider's 40, come from the scene's data and
 * have to change with it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiCommands.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace uitest {
namespace {

using engine::Console;
using engine::GameObject;

class GalleryTest : public UiTest {
protected:
  GalleryTest() {
    engine::RegisterUiCommands();
    EXPECT_TRUE(runtime_.scenes().LoadScene("UIGallery"));
  }
};

TEST_F(GalleryTest, DumpListsEveryKindOfWidgetWithItsCanvasOrderAndRectangle) {
  const std::string dump = Console::Execute("ui dump");
  // Each entry is searched for as a part of the dump, so those that end after the order leave the
  // rectangle unchecked.
  for (const char* line :
       {"Canvas Canvas order 0 rect 0.0 0.0 1920.0 1080.0", "Canvas/Button Image order 0 rect 232.0 750.0 256.0 80.0",
        "Canvas/Button Button order 0", "Canvas/Title Text order 0", "Canvas/Slider Slider order 0",
        "Canvas/Toggle Toggle order 0", "Canvas/InputField InputField order 0", "Canvas/ScrollView ScrollRect order 0",
        "Canvas/ScrollView/Viewport/Content VerticalLayoutGroup order 0", "Canvas/Grid GridLayoutGroup order 0",
        "Canvas/Row HorizontalLayoutGroup order 0", "Overlay/Notice Button order 10"}) {
    EXPECT_NE(dump.find(line), std::string::npos) << "missing: " << line << "\n" << dump;
  }
  EXPECT_NE(dump.find("HealthBar/Fill Image order 0 rect -0.5"), std::string::npos) << "world canvases too\n" << dump;
}

TEST_F(GalleryTest, ScenesWidgetsAreWiredFromTheFile) {
  Step();
  auto* slider = GameObject::Find("Canvas/Slider")->GetComponent<engine::Slider>();
  EXPECT_FLOAT_EQ(slider->value(), 40.0f);
  // The fill's right anchor follows the value: 40 gives 0.4, and 100 gives 1.0 in the clone test
  // below.
  EXPECT_FLOAT_EQ(GameObject::Find("Canvas/Slider/Fill")->GetComponent<engine::RectTransform>()->anchorMax.x, 0.4f);
  auto* scroll = GameObject::Find("Canvas/ScrollView")->GetComponent<engine::ScrollRect>();
  // Six rows of 72, five gaps of 8 and 16 of padding: 432 + 40 + 16 = 488. The view shows 380 of
  // that, so 108 can be scrolled.
  EXPECT_FLOAT_EQ(scroll->contentPreferredHeight(), 6 * 72 + 5 * 8 + 16);
  EXPECT_FLOAT_EQ(scroll->scrollableHeight(), 488.0f - 380.0f);
  auto* placeholder = GameObject::Find("Canvas/InputField/Placeholder")->GetComponent<engine::Text>();
  EXPECT_TRUE(placeholder->enabled());
  // Catches a reference or field in the scene that could not be resolved, if loading reports it as
  // an error.
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
}

TEST_F(GalleryTest, ConsoleClicksWidgetsAndReadsTexts) {
  Step();
  auto* toggle = GameObject::Find("Canvas/Toggle")->GetComponent<engine::Toggle>();
  ASSERT_TRUE(toggle->isOn());
  EXPECT_EQ(Console::Execute("ui click Canvas/Toggle"), "clicked Canvas/Toggle");
  EXPECT_FALSE(toggle->isOn());
  // A click on a child goes to the widget that takes it.
  EXPECT_EQ(Console::Execute("ui click Canvas/Toggle/Label"), "clicked Canvas/Toggle/Label");
  // The label itself takes no clicks, so the click went up to its toggle and turned it back on.
  EXPECT_TRUE(toggle->isOn());

  // The text comes back with its colour tags, as stored and not as drawn.
  EXPECT_EQ(Console::Execute("ui text Canvas/Title"), "UI <color=#FFD24A>Gallery</color>");
  EXPECT_EQ(Console::Execute("ui click Canvas/InputField"), "clicked Canvas/InputField");
  // The typed text goes to the field that the click above put in focus, so the click has to come
  // first.
  runtime_.System<engine::UiSystem>().SubmitText("Vasya");
  EXPECT_EQ(Console::Execute("ui text Canvas/InputField"), "Vasya");
  EXPECT_EQ(Console::Execute("ui text Canvas/InputField/Text"), "Vasya");

  GameObject::Find("Canvas/Button")->GetComponent<engine::Button>()->SetInteractable(false);
  // Only the prefix is checked: a button that is not interactable has to give an error, in
  // whatever words.
  EXPECT_EQ(Console::Execute("ui click Canvas/Button").rfind("error: ", 0), 0u);
  EXPECT_EQ(Console::Execute("ui click Canvas/Nothing"), "error: ui click: no active object 'Canvas/Nothing'");
  EXPECT_EQ(Console::Execute("ui text Canvas/Grid").rfind("error: ", 0), 0u);
  EXPECT_NE(Console::Execute("ui click").find("usage: ui click PATH"), std::string::npos);
}

TEST_F(GalleryTest, ClonedWidgetsPointAtTheirOwnParts) {
  GameObject* source = GameObject::Find("Canvas/Slider");
  GameObject* copy = engine::Instantiate(*source, &GameObject::Find("Canvas")->transform());
  auto* slider = copy->GetComponent<engine::Slider>();
  engine::Transform* fill = copy->transform().Find("Fill");
  ASSERT_NE(fill, nullptr);
  ASSERT_NE(slider->fillRect.Get(), nullptr);
  // The clone's fillRect must lead to the clone's own child. Were it copied as it is, it would
  // still point into the source slider, and moving the copy would move the original's fill.
  EXPECT_EQ(&slider->fillRect->gameObject(), &fill->gameObject());
  slider->SetValue(100.0f);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.0f);
  // The source keeps its 0.4 after the copy went to 1.0. Both are read without a Step, since
  // SetValue moves the fill at once.
  EXPECT_FLOAT_EQ(GameObject::Find("Canvas/Slider/Fill")->GetComponent<engine::RectTransform>()->anchorMax.x, 0.4f);
}

TEST_F(GalleryTest, NoticeSlidesInWhileTheGameIsPaused) {
  // With a scale of 0 the scaled game time stands still, so the notice can arrive only if its
  // slide runs on unscaled time.
  engine::Time::SetTimeScale(0.0f);
  auto* notice = GameObject::Find("Overlay/Notice")->GetComponent<engine::RectTransform>();
  Step();
  EXPECT_GT(notice->anchoredPosition.y, 0.0f);
  Step(60);
  // An exact comparison: the slide has to end on its target and not just near it.
  EXPECT_EQ(notice->anchoredPosition, engine::Vector2(0.0f));
}

}  // namespace
}  // namespace uitest
