/*
 * Runs finger events through InputDevices to the on-screen controls and reads the result back as
 * ordinary axes and buttons. The fixture builds the controls once, Finger queues an event, and
 * Frame latches the queued events and steps the runtime.
 */
#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/desktop/InputDevices.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VirtualStick.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Input;

// The window's finger events working the on-screen controls of an
// 800x600 screen: a stick on the left half, a jump button on the right.
class TouchDevicesTest : public rendertest::RenderRuntimeTest {
protected:
  TouchDevicesTest() {
    engine::GameObject* canvas = engine::GameObject::Create("Controls");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    Half("Stick", *canvas, 0.0f)->AddComponent<engine::VirtualStick>();
    Half("Jump", *canvas, 0.5f)->AddComponent<engine::InputButton>()->button = "Jump";
    Step();
  }
  static engine::GameObject* Half(const char* name, engine::GameObject& canvas, float left) {
    engine::GameObject* go = engine::GameObject::Create(name, &canvas.transform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchorMin = engine::Vector2(left, 0.0f);
    // Each half is 0.5 of the width and the full height: a left of 0.5 covers x from 400 to 800
    // pixels.
    rect->anchorMax = engine::Vector2(left + 0.5f, 1.0f);
    rect->sizeDelta = engine::Vector2(0.0f);
    go->AddComponent<engine::Image>();
    return go;
  }
  engine::InputSystem& input() { return runtime_.System<engine::InputSystem>(); }
  // x, y as SDL gives them: 0..1 of the window, y down.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    devices_.Handle(e, input(), 800, 600);
  }
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      devices_.BeginFrame(input());
      Step();
    }
  }
  engine::InputDevices devices_;
};

TEST_F(TouchDevicesTest, TwoFingersHoldJumpAndSteerTheStickTogether) {
  Finger(SDL_FINGERDOWN, 40, 0.75f, 0.5f);  // the first finger: the pointer
  // The control first has to see the touch before its button can be read, so two frames are given.
  Frame(2);
  EXPECT_TRUE(Input::GetButton("Jump"));
  Finger(SDL_FINGERDOWN, 41, 0.25f, 0.5f);  // the stick's centre
  // Latches the touch at the centre before the drag, so that the stick sees a start and then a
  // move of 300 pixels up.
  Frame();
  Finger(SDL_FINGERMOTION, 41, 0.25f, 0.0f);  // dragged to its top
  Frame(2);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
  EXPECT_TRUE(Input::GetButton("Jump"));
  // Lifting the first finger must release Jump alone; the stick has to keep following its own
  // finger.
  Finger(SDL_FINGERUP, 40, 0.75f, 0.5f);
  Frame(2);
  EXPECT_FALSE(Input::GetButton("Jump"));
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
  Finger(SDL_FINGERUP, 41, 0.25f, 0.0f);
  Frame(2);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(TouchDevicesTest, AFingerTapWithinOneFrameStillJumps) {
  Finger(SDL_FINGERDOWN, 7, 0.75f, 0.5f);
  Finger(SDL_FINGERUP, 7, 0.75f, 0.5f);
  int downs = 0;
  // Counts over four frames, so the test does not depend on which one shows the press, only that
  // exactly one does.
  for (int i = 0; i < 4; ++i) {
    Frame();
    downs += Input::GetButtonDown("Jump") ? 1 : 0;
  }
  EXPECT_EQ(downs, 1);
  EXPECT_FALSE(Input::GetButton("Jump"));
}

}  // namespace
