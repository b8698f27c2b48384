/*
 * Feeds hand-made SDL events into the desktop input layer and checks what the game then reads
 * through Input, along with how settings are loaded, merged and brought into range. An event goes
 * through Feed into devices_, and Frame hands the gathered state to the runtime's InputSystem
 * before stepping, so a test reads Input only after a Frame. Presses, releases and touch phases
 * are therefore judged frame by frame, not event by event. The settings tests add a temporary
 * folder in place of the player's own, whose files are laid over the shipped ones. The URL and
 * range checks at the end need no runtime.
 */
#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Time.h"
#include "engine/desktop/DesktopUrl.h"
#include "engine/desktop/DisplaySettings.h"
#include "engine/desktop/FocusPause.h"
#include "engine/desktop/InputBindings.h"
#include "engine/desktop/InputDevices.h"
#include "engine/desktop/KeyNames.h"
#include "engine/desktop/SettingsFile.h"
#include "engine/platform/Input.h"
#include "tests/engine/render/RenderTestSupport.h"

using engine::Input;
using engine::InputSystem;

namespace {

class DevicesTest : public rendertest::RenderRuntimeTest {
protected:
  InputSystem& input() { return runtime_.System<InputSystem>(); }
  // The window is taken as 800x600 throughout, and the expected pixel positions below are worked
  // out from that size.
  void Feed(const SDL_Event& e) { devices_.Handle(e, input(), 800, 600); }
  // BeginFrame must come before Step, so that the step already runs on the events fed since the
  // last frame.
  void Frame() {
    devices_.BeginFrame(input());
    Step();
  }
  static SDL_Event Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  engine::InputDevices devices_{0.2f};
};

TEST_F(DevicesTest, KeyNamesFollowTheInputLayer) {
  const std::pair<SDL_Scancode, const char*> cases[] = {
      {SDL_SCANCODE_W, "W"},           {SDL_SCANCODE_SPACE, "Space"}, {SDL_SCANCODE_ESCAPE, "Escape"},
      {SDL_SCANCODE_F1, "F1"},         {SDL_SCANCODE_F12, "F12"},     {SDL_SCANCODE_LCTRL, "LeftCtrl"},
      {SDL_SCANCODE_LEFT, "Left"},     {SDL_SCANCODE_1, "1"},         {SDL_SCANCODE_0, "0"},
      {SDL_SCANCODE_RETURN, "Return"}, {SDL_SCANCODE_TAB, "Tab"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(engine::KeyNameForScancode(code), name);
  // -1 and SDL_NUM_SCANCODES lie just outside the valid scancodes on either side; both must give
  // an empty name.
  EXPECT_EQ(engine::KeyNameForScancode(-1), "");
  EXPECT_EQ(engine::KeyNameForScancode(SDL_NUM_SCANCODES), "");
  EXPECT_EQ(engine::GamepadButtonName(SDL_CONTROLLER_BUTTON_A), "GamepadA");
}

TEST_F(DevicesTest, KeysDriveButtonsAndAxesThroughTheBindings) {
  Feed(Key(SDL_SCANCODE_SPACE, true));
  Feed(Key(SDL_SCANCODE_D, true));
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetKey("Space"));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  // A held key's auto-repeat arrives as another down event. Here it comes in the same frame as the
  // release, which must still show as the button going up.
  SDL_Event repeat = Key(SDL_SCANCODE_SPACE, true);
  repeat.key.repeat = 1;
  Feed(repeat);
  Feed(Key(SDL_SCANCODE_SPACE, false));
  Frame();
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
}

TEST_F(DevicesTest, MouseHasItsOriginBottomLeftAndButtonsAreKeysToo) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 50;
  Feed(e);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetKey("Mouse0"));
  EXPECT_TRUE(Input::GetButton("Fire1"));
  // SDL counts y from the top of the window and Input from the bottom: 600 - 50 = 550.
  EXPECT_EQ(Input::mousePosition(), engine::Vector2(100, 550));
}

TEST_F(DevicesTest, TouchesGoThroughBeganMovedStationaryEnded) {
  // SDL gives touches as fractions of the window with y down, so this one lands at x = 0.25 * 800
  // = 200 and y = (1 - 0.5) * 600 = 300.
  Feed(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
  // The game sees small numbers counted from 0, not SDL's own finger id, here 77.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, engine::Vector2(200, 300));
  // A frame without any event for the finger turns Began into Stationary.
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Stationary);
  Feed(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.0f));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, engine::Vector2(400, 600));
  EXPECT_TRUE(Input::GetMouseButton(0));  // the first finger is the pointer too
  EXPECT_EQ(Input::mousePosition(), engine::Vector2(400, 600));
  Feed(Finger(SDL_FINGERUP, 77, 0.5f, 0.0f));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // An ended touch is reported for one frame, then drops out of the list.
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(DevicesTest, ATapShorterThanAFrameStillBegins) {
  Feed(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
  Feed(Finger(SDL_FINGERDOWN, 6, 0.2f, 0.2f));
  // This release arrives before any frame has shown the press. It is held back, so the game sees
  // Began in the first frame, Ended in the second and nothing in the third.
  Feed(Finger(SDL_FINGERUP, 5, 0.1f, 0.1f));
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  // The finger left over moves to index 0 but keeps its id 1, so code that follows a finger must
  // go by fingerId and not by index.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(DevicesTest, StickOverridesTheAxesOutsideTheDeadZoneOnly) {
  // A is held down through the whole test and stands for -1; the stick has to win over it without
  // any key release.
  Feed(Key(SDL_SCANCODE_A, true));
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // The stick's full range is 32767, so 16384 gives about 0.50002, hence the tolerance. The later
  // value of 1000 is only about 0.03.
  axis.caxis.value = 16384;
  Feed(axis);
  Frame();
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-3f);
  axis.caxis.value = 1000;  // inside the dead zone: the keys count again
  Feed(axis);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
}

TEST_F(DevicesTest, StickTiltRestsOnGravity) {
  const engine::Vector3 rest = engine::InputDevices::TiltFromStick(0, 0);
  EXPECT_EQ(rest, engine::Vector3(0, -1, 0));
  // The tilt keeps length 1 like gravity at rest, so with x above 0.8 less than 0.6 is left for
  // the other axes.
  const engine::Vector3 right = engine::InputDevices::TiltFromStick(1, 0);
  EXPECT_GT(right.x, 0.8f);
  EXPECT_NEAR(glm::length(right), 1.0f, 1e-5f);
}

TEST_F(DevicesTest, FocusLossPausesAndRestoresTheScaleAndReleasesKeys) {
  engine::FocusPause focus;
  Feed(Key(SDL_SCANCODE_W, true));
  Frame();
  ASSERT_TRUE(Input::GetKey("W"));
  runtime_.time().timeScale = 0.5f;
  // The first call has to remember 0.5 before it sets the scale to 0, because the gain below puts
  // that value back.
  focus.FocusLost(runtime_);
  focus.FocusLost(runtime_);  // twice in a row must not remember the paused scale
  Frame();
  // No key-up event was fed: losing the focus must itself let go of W, or the key would stay held
  // when its release goes to another window.
  EXPECT_FALSE(Input::GetKey("W"));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  focus.FocusGained(runtime_);
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
  // A second gain without a loss in between has nothing to restore and must leave the scale alone.
  focus.FocusGained(runtime_);
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

// A scale written between loss and gain wins over the remembered one, so restoring must not
// overwrite it blindly.
TEST_F(DevicesTest, FocusGainKeepsAScaleTheGameChoseWhilePaused) {
  engine::FocusPause focus;
  focus.FocusLost(runtime_);
  runtime_.time().timeScale = 0.25f;  // e.g. a slow-motion the game started
  focus.FocusGained(runtime_);
  EXPECT_EQ(engine::Time::timeScale(), 0.25f);
}

// Gives each test an empty folder for the player's settings files. The process id in its name
// keeps test processes running side by side out of each other's files.
class SettingsTest : public DevicesTest {
protected:
  SettingsTest() {
    dir_ = std::filesystem::temp_directory_path() / ("herocity-render-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  // The tests in one process share the same path, so a file left behind would change what the next
  // test loads.
  ~SettingsTest() override { std::filesystem::remove_all(dir_); }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before a following Load reads it.
  void Write(const char* name, const char* text) { std::ofstream(dir_ / name) << text; }
  std::filesystem::path dir_;
};

TEST_F(SettingsTest, ShippedDefaultsLoad) {
  engine::DisplaySettings display;
  // A value the shipped file does not hold: finding 60 afterwards proves that it was read from the
  // file and is not just the struct's default.
  display.frameRateCap = -5;
  engine::SettingsFile::Load("settings/display", {}, display);
  EXPECT_EQ(display.frameRateCap, 60);
  engine::InputBindings bindings;
  engine::SettingsFile::Load("settings/input", {}, bindings);
  EXPECT_GE(bindings.buttons.size(), 5u);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
}

TEST_F(SettingsTest, PlayersFileOverridesWhatItNames) {
  Write("display.json", R"({ "frameRateCap": 30 })");
  // Names the buttons only. The axes must come through from the shipped file, which the Horizontal
  // check below relies on.
  Write("input.json", R"({ "buttons": [ { "name": "Jump", "keys": ["J"] } ] })");
  engine::DisplaySettings display;
  engine::SettingsFile::Load("settings/display", dir_, display);
  EXPECT_EQ(display.frameRateCap, 30);
  EXPECT_EQ(display.width, 1280);  // from the shipped file
  engine::InputBindings bindings;
  engine::SettingsFile::Load("settings/input", dir_, bindings);
  // Loading only fills the struct; the running input system follows the new bindings once they are
  // applied.
  bindings.ApplyTo(input());
  Feed(Key(SDL_SCANCODE_J, true));
  Feed(Key(SDL_SCANCODE_D, true));
  Frame();
  EXPECT_TRUE(Input::GetButton("Jump"));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);  // the shipped axes stay
}

TEST_F(SettingsTest, TouchControlsAreOffUnlessThePlayersFileTurnsThemOn) {
  engine::DisplaySettings shipped;
  // Starts as true so that false afterwards can only come from the load. The player's folder is
  // still empty here, which is no obstacle to loading.
  shipped.touchControls = true;
  engine::SettingsFile::Load("settings/display", dir_, shipped);
  EXPECT_FALSE(shipped.touchControls);
  Write("display.json", R"({ "touchControls": true })");
  engine::DisplaySettings display;
  engine::SettingsFile::Load("settings/display", dir_, display);
  EXPECT_TRUE(display.touchControls);
  EXPECT_EQ(display.frameRateCap, 60);
}

TEST_F(SettingsTest, WithTouchControlsTheMouseWorksThemAndNoLongerAttacks) {
  // Both rounds share one runtime and one devices_, so each has to end with nothing held.
  for (const bool touch : {false, true}) {
    engine::DisplaySettings display;
    display.touchControls = touch;
    engine::InputBindings bindings;
    engine::SettingsFile::Load("settings/input", {}, bindings);
    // Has to run between Load and ApplyTo, since it edits the loaded bindings. With touchControls
    // on it takes the mouse button out of Fire1; with it off Fire1 keeps the mouse.
    display.FreePointerFromButtons(bindings);
    bindings.ApplyTo(input());
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    Feed(e);
    Frame();
    EXPECT_EQ(Input::GetButton("Fire1"), !touch) << touch;
    // Only the binding goes away; the mouse button itself still reads as held, which the on-screen
    // controls need.
    EXPECT_TRUE(Input::GetMouseButton(0));
    e.type = SDL_MOUSEBUTTONUP;
    Feed(e);
    Feed(Key(SDL_SCANCODE_LCTRL, true));
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire1")) << touch;  // the key still attacks
    Feed(Key(SDL_SCANCODE_LCTRL, false));
    Frame();
    // One frame shows the key's release, the next clears it away before the following round.
    Frame();
  }
}

TEST_F(SettingsTest, BrokenPlayersFileIsIgnoredWithAnError) {
  // Valid JSON with a value of the wrong type: the shipped 60 stays in place and one error is
  // logged.
  Write("display.json", R"({ "frameRateCap": "fast" })");
  engine::DisplaySettings display;
  engine::SettingsFile::Load("settings/display", dir_, display);
  EXPECT_EQ(display.frameRateCap, 60);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1);
  Write("display.json", "{ not json");
  engine::SettingsFile::Load("settings/display", dir_, display);
  // The log counts on across both loads, so 2 means one error for each broken file.
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 2);
}

TEST(DesktopUrlTest, OnlyWebAddressesGoToTheBrowser) {
  // The scheme must be http or https in either letter case, with something after it; a space,
  // newline or tab inside the address turns it down.
  const std::pair<const char*, bool> cases[] = {
      {"https://play.example.com/store?id=1", true},
      {"HTTP://example.com", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/usr/bin/xterm", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--help", false},
      {"https://example.com/\t", false},
  };
  for (const auto& [url, web] : cases) EXPECT_EQ(engine::IsWebUrl(url), web) << url;
}

TEST(DisplaySettingsTest, SanitiseBringsValuesIntoRange) {
  struct Case {
    int cap;
    float scale;
    int expectedCap;
    float expectedScale;
  };
  // A cap of 0 is kept as it is, while 144 falls back to 60. The scale is held between 0.25 and 2.
  // NaN becomes 1 and needs a check of its own, as it compares false with both limits and would
  // slip through a plain clamp.
  const Case cases[] = {
      {30, 1.0f, 30, 1.0f}, {0, 0.5f, 0, 0.5f}, {144, 9.0f, 60, 2.0f}, {60, -1.0f, 60, 0.25f}, {60, NAN, 60, 1.0f}};
  for (const Case& c : cases) {
    engine::DisplaySettings s;
    s.frameRateCap = c.cap;
    s.renderScale = c.scale;
    s.Sanitise();
    EXPECT_EQ(s.frameRateCap, c.expectedCap);
    EXPECT_FLOAT_EQ(s.renderScale, c.expectedScale);
  }
  engine::DisplaySettings capped;
  capped.frameRateCap = 30;
  EXPECT_DOUBLE_EQ(capped.MinimumFrameSeconds(), 1.0 / 30.0);
  // A cap of 0 means no minimum frame time, so it must not reach the division, where 1.0 / 0 would
  // give an endless frame.
  capped.frameRateCap = 0;
  EXPECT_EQ(capped.MinimumFrameSeconds(), 0.0);
}

}  // namespace
