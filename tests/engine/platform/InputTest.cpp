/*
 * Drives the input system through its scripted setters and reads it back through the static Input
 * calls that game code uses. Setters only note a change; the next Step latches it, which is when
 * held, down and up become visible, so the tests go set, step, check. Bound keys and the pointer
 * feed the same named buttons and axes as direct scripting. The last test reaches the same setters
 * through console commands.
 */
#include <gtest/gtest.h>

#include "engine/core/Console.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputCommands.h"
#include "tests/engine/core/TestSupport.h"

namespace {

using engine::Input;
using engine::InputSystem;

class InputTest : public coretest::RuntimeTest {
protected:
  // Refers to the system inside this test's own runtime, so pressed keys do not carry over from
  // one test to the next.
  InputSystem& input = runtime_.System<InputSystem>();
};

TEST_F(InputTest, PressedButtonIsDownForExactlyOneFrameThenUp) {
  input.PressButton("Jump");
  Step();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetButton("Jump"));
  Step();
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
  EXPECT_FALSE(Input::GetButton("Jump"));
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  Step();
  EXPECT_FALSE(Input::GetButtonUp("Jump"));
}

// A tap faster than a frame: the backend sees down and up before the latch.
TEST_F(InputTest, DownAndUpWithinOneFrameStillShowDownThenUp) {
  // Each row holds plain function pointers, which the lambdas convert to because they capture
  // nothing. The last row presses Space but reads Jump, covering the path through a key binding.
  const struct {
    const char* what;
    void (*press)(InputSystem&, bool);
    bool (*held)();
    bool (*down)();
    bool (*up)();
  } cases[] = {
      {"key", [](InputSystem& in, bool d) { in.SetKey("Backspace", d); }, [] { return Input::GetKey("Backspace"); },
       [] { return Input::GetKeyDown("Backspace"); }, [] { return Input::GetKeyUp("Backspace"); }},
      {"button", [](InputSystem& in, bool d) { in.SetButton("Jump", d); }, [] { return Input::GetButton("Jump"); },
       [] { return Input::GetButtonDown("Jump"); }, [] { return Input::GetButtonUp("Jump"); }},
      {"pointer", [](InputSystem& in, bool d) { in.SetPointer(0, d); }, [] { return Input::GetMouseButton(0); },
       [] { return Input::GetMouseButtonDown(0); }, [] { return Input::GetMouseButtonUp(0); }},
      {"bound key", [](InputSystem& in, bool d) { in.SetKey("Space", d); }, [] { return Input::GetButton("Jump"); },
       [] { return Input::GetButtonDown("Jump"); }, [] { return Input::GetButtonUp("Jump"); }},
  };
  for (const auto& c : cases) {
    c.press(input, true);
    // Released before any frame has run. The tap must still count as held for one frame, with the
    // release put off to the frame after.
    c.press(input, false);
    Step();
    EXPECT_TRUE(c.down()) << c.what;
    EXPECT_TRUE(c.held()) << c.what;
    Step();
    EXPECT_FALSE(c.held()) << c.what;
    EXPECT_TRUE(c.up()) << c.what;
    // A third frame clears the up edge. The button and bound key rows both read Jump, so leftovers
    // from one would spoil the other.
    Step();
    EXPECT_FALSE(c.up()) << c.what;
    EXPECT_FALSE(c.down()) << c.what;
  }
}

TEST_F(InputTest, KeyHeldAcrossFramesGoesDownOnceAndUpOnRelease) {
  input.SetKey("W", true);
  Step();
  EXPECT_TRUE(Input::GetKeyDown("W"));
  // Backends may repeat a key's state while it is held, and a repeat must not raise a second down
  // edge.
  input.SetKey("W", true);  // the same state again is no new press
  Step(3);
  EXPECT_TRUE(Input::GetKey("W"));
  EXPECT_FALSE(Input::GetKeyDown("W"));
  input.SetKey("W", false);
  Step();
  EXPECT_TRUE(Input::GetKeyUp("W"));
  EXPECT_FALSE(Input::GetKey("W"));
}

TEST_F(InputTest, HeldButtonStaysHeldAndGoesDownOnce) {
  input.SetButton("Fire1", true);
  Step();
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  Step(5);
  EXPECT_TRUE(Input::GetButton("Fire1"));
  EXPECT_FALSE(Input::GetButtonDown("Fire1"));
  input.SetButton("Fire1", false);
  Step();
  EXPECT_TRUE(Input::GetButtonUp("Fire1"));
}

TEST_F(InputTest, BoundKeysDriveButtonsAndAxes) {
  input.SetKey("Space", true);
  input.SetKey("D", true);
  input.SetKey("S", true);
  Step();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.0f);
  // D is still held and gives 1, A gives -1, and the sum is 0.
  input.SetKey("A", true);  // both ways cancel
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, ScriptedAxisOverridesKeysUntilCleared) {
  input.SetKey("W", true);
  // W alone would give 1, but the scripted -0.5 replaces it and is not added to it. Once cleared,
  // the axis returns to 1 because W was held all along.
  input.SetAxis("Vertical", -0.5f);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.5f);
  input.ClearAxis("Vertical");
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
}

TEST_F(InputTest, StateChangesOnlyAtTheFrameStart) {
  // Runs one frame first, so the check below reads a latched frame and not the state before any
  // frame.
  Step();
  input.SetKey("E", true);
  EXPECT_FALSE(Input::GetKey("E"));  // not before the next frame latches it
  Step();
  EXPECT_TRUE(Input::GetKeyDown("E"));
}

TEST_F(InputTest, PointerButtonAlsoReadsAsTheMouse0Key) {
  input.SetPointerPosition({100, 200});
  input.PressPointer(0);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // Fire1 was never set directly; it goes down because the pointer press also counts as its bound
  // mouse key.
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  EXPECT_EQ(Input::mousePosition(), engine::Vector2(100, 200));
}

TEST_F(InputTest, ReleaseAllDropsHeldState) {
  input.SetButton("Jump", true);
  input.SetKey("W", true);
  Step();
  // The release passes through the same latch as other changes, so Jump still shows its up edge in
  // the next frame and code waiting for it is not left hanging.
  input.ReleaseAll();
  Step();
  EXPECT_FALSE(Input::GetButton("Jump"));
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, ConsoleCommandsDriveTheScriptedBackend) {
  engine::RegisterInputCommands();
  EXPECT_EQ(engine::Console::Execute("hold Jump"), "holding Jump");
  EXPECT_EQ(engine::Console::Execute("input Horizontal 0.25"), "axis Horizontal 0.25");
  // Console commands take effect at the next frame too, just like direct calls to the setters.
  Step();
  EXPECT_TRUE(Input::GetButton("Jump"));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.25f);
  // Key names are matched without regard to case, and the reply gives the listed spelling.
  EXPECT_EQ(engine::Console::Execute("key escape"), "key Escape");
  Step();
  EXPECT_TRUE(Input::GetKeyDown("Escape"));
  const struct {
    const char* line;
    const char* error;
  } bad[] = {
      {"hold Jumpp", "error: hold: unknown button 'Jumpp'"},
      {"input Horizontal 3", "error: input: VALUE must be between -1 and 1"},
      {"input Sideways 0.5", "error: input: unknown axis 'Sideways'"},
      {"press", "error: press: usage: press BUTTON"},
  };
  // Unknown names, a value outside -1 to 1 and a missing argument each answer with an error that
  // starts with the command's name.
  for (const auto& c : bad) EXPECT_EQ(engine::Console::Execute(c.line), c.error) << c.line;
}

}  // namespace
