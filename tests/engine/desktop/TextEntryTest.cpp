/*
 * Checks how typed text and editing keys reach a focused InputField by two separate routes. SDL
 * text events go through entry_ and change the field at once, while keys such as Backspace and
 * Return go through devices_ and count once a frame has latched them. Frame runs both in order:
 * latch the devices, step the runtime, then let entry_ follow the focus. The same latching is
 * checked for a mouse click shorter than a frame.
 */
#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/desktop/InputDevices.h"
#include "engine/desktop/TextEntry.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

class TextEntryTest : public rendertest::RenderRuntimeTest {
protected:
  TextEntryTest() {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* go = engine::GameObject::Create("Name");
    go->transform().SetParent(&canvas->transform(), false);
    go->AddComponent<engine::RectTransform>();
    field_ = go->AddComponent<engine::InputField>();
    ended_sub_ = field_->onEndEdit.Subscribe([this](const std::string& text) { ended_.push_back(text); });
    Step();
  }
  engine::UiSystem& ui() { return runtime_.System<engine::UiSystem>(); }
  engine::InputSystem& input() { return runtime_.System<engine::InputSystem>(); }
  void Frame() {
    devices_.BeginFrame(input());
    Step();
    // Comes after Step so that a focus change made during the step, such as Return ending the
    // edit, switches text input in the same frame.
    entry_.BeginFrame(ui());
  }
  void Type(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event is zeroed and at most size - 1 bytes are copied, so the text always ends in a
    // null; anything longer is cut off.
    std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
    // A text event counts as handled even when no field has focus and the text is dropped.
    EXPECT_TRUE(entry_.Handle(e, ui()));
  }
  // Down and up before the frame latches, as a fast key tap arrives.
  void Tap(SDL_Scancode code) {
    SDL_Event e{};
    e.key.keysym.scancode = code;
    e.type = SDL_KEYDOWN;
    devices_.Handle(e, input(), 800, 600);
    e.type = SDL_KEYUP;
    devices_.Handle(e, input(), 800, 600);
  }

  engine::InputField* field_ = nullptr;
  std::vector<std::string> ended_;
  // Declared after ended_ and so destroyed before it, as the callback writes into that vector.
  engine::Subscription ended_sub_;
  engine::InputDevices devices_;
  engine::TextEntry entry_;
};

TEST_F(TextEntryTest, TextInputRunsOnlyWhileAFieldHasFocus) {
  Frame();
  EXPECT_FALSE(entry_.active());
  EXPECT_FALSE(SDL_IsTextInputActive());
  field_->ActivateInputField();
  Frame();
  EXPECT_TRUE(entry_.active());
  EXPECT_TRUE(SDL_IsTextInputActive());
  field_->DeactivateInputField();
  Frame();
  EXPECT_FALSE(entry_.active());
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(TextEntryTest, TypedTextBackspaceAndReturnEditTheFocusedField) {
  Type("lost");  // no field has focus: nothing changes
  EXPECT_EQ(field_->text(), "");
  field_->ActivateInputField();
  Frame();
  // Each of these letters takes two bytes in UTF-8, so erasing by bytes would leave half a letter
  // behind.
  Type("Ив");
  Type("ан");
  EXPECT_EQ(field_->text(), "Иван");
  Tap(SDL_SCANCODE_BACKSPACE);
  Frame();
  EXPECT_EQ(field_->text(), "Ива");
  Frame();  // the tap's release shows
  Tap(SDL_SCANCODE_BACKSPACE);
  Tap(SDL_SCANCODE_BACKSPACE);  // the second within the same frame is the same press
  Frame();
  Frame();
  EXPECT_EQ(field_->text(), "Ив");
  Tap(SDL_SCANCODE_BACKSPACE);
  Frame();
  EXPECT_EQ(field_->text(), "И");  // a whole letter, not a byte of it
  Tap(SDL_SCANCODE_RETURN);
  Frame();
  EXPECT_FALSE(field_->isFocused());
  // Return ends the edit once, and the callback gets the text as it stood after the last
  // Backspace.
  ASSERT_EQ(ended_.size(), 1u);
  EXPECT_EQ(ended_[0], "И");
  EXPECT_FALSE(entry_.active());
  Type("x");
  EXPECT_EQ(field_->text(), "И");
}

// A mouse click faster than a frame still clicks the button under it.
TEST_F(TextEntryTest, MouseDownAndUpWithinOneFrameClickAButton) {
  engine::GameObject* go = engine::GameObject::Create("Ok", &field_->transform().parent()->gameObject().transform());
  auto* rect = go->AddComponent<engine::RectTransform>();
  // Anchors from 0 to 1 with no extra size stretch the button over the whole canvas, so the click
  // at 400, 300 in the middle hits it.
  rect->anchorMin = engine::Vector2(0.0f);
  rect->anchorMax = engine::Vector2(1.0f);
  rect->sizeDelta = engine::Vector2(0.0f);
  go->AddComponent<engine::Image>();
  auto* button = go->AddComponent<engine::Button>();
  int clicks = 0;
  const engine::Subscription counted = button->onClick.Subscribe([&] { ++clicks; });
  Step();
  SDL_Event e{};
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 400;
  e.button.y = 300;
  e.type = SDL_MOUSEBUTTONDOWN;
  devices_.Handle(e, input(), 800, 600);
  e.type = SDL_MOUSEBUTTONUP;
  devices_.Handle(e, input(), 800, 600);
  // The press shows in this frame and the release is held for the next, which completes the click.
  // The third frame proves that it does not fire again.
  Frame();
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
  Frame();
  EXPECT_EQ(clicks, 1);
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(TextEntryTest, OtherEventsAreNotText) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  // Key events are refused here; they belong to devices_, as in Tap.
  EXPECT_FALSE(entry_.Handle(e, ui()));
}

}  // namespace
