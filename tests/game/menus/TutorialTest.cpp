/*
 * Steps a small runtime to check what the tutorial hints say, in which order they follow one
 * another, and when a hint object switches itself off. MakeHints assembles a TutorialHints
 * component and returns it with its first frame already run, so tests read the shown text straight
 * away. Results are read from the text, the hint index and the active flag. The device platform
 * outlives a single test, which is why the fixture's destructor puts it back to Desktop.
 */
#include <cmath>
#include <string>
#include <vector>

#include "app/Modules.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/locale/XLocalization.h"
#include "game/locale/languages/Languages.h"
#include "game/menus/Tutorial.h"
#include "game/menus/TutorialHints.h"
#include "tests/engine/core/TestSupport.h"

namespace {

using engine::DevicePlatform;
using engine::GameObject;
using game::TutorialHints;
using game::XLocalization;

class TutorialTest : public coretest::RuntimeTest {
protected:
  TutorialTest() {
    app::RegisterModules();
    engine::KeyValueStore::OpenInMemory();
    game::Languages::Set("English");
  }
  ~TutorialTest() override { engine::Device::SetPlatform(DevicePlatform::Desktop); }
  engine::InputSystem& InputSys() { return runtime_.System<engine::InputSystem>(); }

  // The root stays inactive while the text, hints and timing are filled in, so the component
  // starts with complete fields once it is activated.
  TutorialHints* MakeHints(std::vector<std::string> hints) {
    GameObject* root = GameObject::Create("Hints");
    root->SetActive(false);
    auto* component = root->AddComponent<TutorialHints>();
    component->hintText = GameObject::Create("Text", &root->transform())->AddComponent<engine::Text>();
    component->hints = std::move(hints);
    component->secondsPerHint = 1.0f;
    root->SetActive(true);
    Step();
    return component;
  }
};

TEST_F(TutorialTest, HintsNameKeysOnADesktopAndButtonsOnATouchScreen) {
  struct Case {
    DevicePlatform platform;
    const char* hint;
    const char* mentions;
  };
  const Case cases[] = {
      {DevicePlatform::Desktop, "hint_move", "W A S D"},    {DevicePlatform::Android, "hint_move", "stick"},
      {DevicePlatform::Desktop, "hint_jump", "Space"},      {DevicePlatform::IPhone, "hint_jump", "jump button"},
      {DevicePlatform::Editor, "hint_fight", "Ctrl"},       {DevicePlatform::Android, "hint_fight", "fist button"},
      {DevicePlatform::Desktop, "hint_weapon", "Q or Tab"}, {DevicePlatform::Android, "hint_weapon", "weapon button"},
      {DevicePlatform::Desktop, "hint_car", "click"},       {DevicePlatform::Android, "hint_car", "tap the car button"},
  };
  for (const Case& c : cases) {
    engine::Device::SetPlatform(c.platform);
    TutorialHints* hints = MakeHints({c.hint});
    const std::string shown = hints->hintText->text();
    EXPECT_NE(shown.find(c.mentions), std::string::npos) << c.hint << ": " << shown;
    // Destroy is followed by a frame so that this case's object is gone before the next platform
    // builds its own.
    engine::Destroy(&hints->gameObject());
    Step();
  }
}

TEST_F(TutorialTest, EveryHintOfTheTemplateIsInTheTableForBothDevices) {
  ASSERT_TRUE(runtime_.scenes().LoadScene("Training"));
  Step();
  GameObject* tutorial = GameObject::Find("Tutorial");
  ASSERT_NE(tutorial, nullptr);
  const auto* hints = tutorial->GetComponent<TutorialHints>();
  ASSERT_NE(hints, nullptr);
  ASSERT_EQ(hints->hints.size(), 5u);
  EXPECT_EQ(hints->hintText->text(), XLocalization::Get("hint_move_keys"));
  for (const std::string& hint : hints->hints) {
    for (DevicePlatform platform : {DevicePlatform::Desktop, DevicePlatform::Android}) {
      // KeyFor joins the hint and the platform into a table key: hint_move on a desktop gives
      // hint_move_keys. The inequality proves an entry because Get hands back the key itself when
      // there is none.
      const std::string key = TutorialHints::KeyFor(hint, platform);
      EXPECT_NE(XLocalization::Get(key), key);
    }
  }
}

TEST_F(TutorialTest, HintsFollowOneAnotherAndThenGoAway) {
  TutorialHints* hints = MakeHints({"hint_move", "hint_jump"});
  EXPECT_EQ(hints->hintText->text(), XLocalization::Get("hint_move_keys"));
  // Thirty frames are half a second. With the frame run in MakeHints, the first hint is now 31
  // frames old, and the next 31 take it past its one second.
  Step(30);
  EXPECT_EQ(hints->current, 0) << "half a second in";
  Step(31);
  EXPECT_EQ(hints->hintText->text(), XLocalization::Get("hint_jump_keys"));
  Step(61);
  EXPECT_FALSE(hints->gameObject().activeSelf());
}

TEST_F(TutorialTest, TheSteeringHintRocksUntilBothWaysAreSteered) {
  GameObject* hint = GameObject::Create("Steer");
  auto* tutorial = hint->AddComponent<game::Tutorial>();
  InputSys().SetAxis("Horizontal", 1.0f);
  float lowest = 0.0f, highest = 0.0f;
  // Two seconds at 50 degrees a second make 100 degrees of travel, while reaching both ends takes
  // 15 + 30 = 45.
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    float z = hint->transform().localEulerAngles().z;
    // Angles are read as 0 to 360, so a swing to -15 arrives as 345 and needs 360 taken off.
    if (z > 180.0f) z -= 360.0f;
    lowest = std::min(lowest, z);
    highest = std::max(highest, z);
  }
  EXPECT_TRUE(tutorial->turnRight);
  EXPECT_TRUE(hint->activeSelf()) << "one way only keeps it rocking";
  // 50 degrees a second swings past ±15 by at most one frame's turn.
  EXPECT_NEAR(highest, 15.0f, 1.0f);
  EXPECT_NEAR(lowest, -15.0f, 1.0f);
  // Steering right is already recorded, so a single frame to the left completes the pair.
  InputSys().SetAxis("Horizontal", -1.0f);
  Step();
  EXPECT_FALSE(hint->activeSelf());
  InputSys().ClearAxis("Horizontal");
}

}  // namespace
