/*
 * A simulated pointer works the on-screen controls of the loaded Training scene, and the tests
 * look at what comes out at the other end: input axes and buttons, the player's movement and
 * attack, and the texts on the panel. Widgets are found by name, so a test first sets a platform
 * that shows the panel and steps before it asks where a widget is. Changes to the pointer or the
 * platform are followed by steps, since the controls take them up as the scene runs.
 */
#include <glm/geometric.hpp>

#include "app/Modules.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/character/TouchControls.h"
#include "game/character/WeaponInHandText.h"
#include "game/progress/AchievementsManager.h"
#include "tests/game/character/movement/MovementTestSupport.h"

namespace {

using engine::DevicePlatform;

class TouchControlsTest : public coretest::RuntimeTest {
protected:
  // The in-memory store is opened before the scene loads, so values read while loading come from
  // it. A failed load is reported with EXPECT because the ASSERT macros return from the function,
  // which a constructor does not allow.
  TouchControlsTest() {
    engine::KeyValueStore::OpenInMemory();
    app::RegisterModules();
    EXPECT_TRUE(runtime_.scenes().LoadScene("Training"));
    Step();
  }
  // The platform and the setting are process-wide: the next test starts on
  // a plain desktop.
  ~TouchControlsTest() override {
    engine::Device::SetPlatform(DevicePlatform::Desktop);
    game::TouchControls::SetShownOnDesktop(false);
  }
  // The panel may be hidden, where finding by name does not see it.
  static engine::GameObject* Panel() {
    // Goes through the component that refers to the panel, and gives null when the scene has no
    // such component.
    auto* controls = engine::FindObjectOfType<game::TouchControls>();
    return controls != nullptr ? controls->charController.Get() : nullptr;
  }
  static engine::GameObject& Player() { return *engine::GameObject::Find("Player"); }
  engine::InputSystem& input() { return runtime_.System<engine::InputSystem>(); }
  static engine::Vector2 CentreOf(const char* name) {
    return engine::GameObject::Find(name)->GetComponent<engine::RectTransform>()->screenRect().center();
  }
  static const std::string& TextOf(const char* name) {
    return engine::GameObject::Find(name)->GetComponent<engine::Text>()->text();
  }
  // The position is set before the press, so the press lands on the widget and not where the
  // pointer was last.
  void Hold(const engine::Vector2& at) {
    input().SetPointerPosition(at);
    input().SetPointer(0, true);
  }
};

TEST_F(TouchControlsTest, ShowOnPhonesAndOnTheDesktopOnlyWhenAskedWhileThePlayerIsOnFoot) {
  ASSERT_NE(Panel(), nullptr);
  // Taken once, while the player is active: the car case switches the player off, and finding by
  // name would not see him when the next case begins.
  engine::GameObject& player = Player();
  const struct {
    const char* what;
    DevicePlatform platform;
    bool asked;
    bool onFoot;
    bool shown;
  } cases[] = {
      {"desktop", DevicePlatform::Desktop, false, true, false},
      {"desktop with the setting", DevicePlatform::Desktop, true, true, true},
      {"android", DevicePlatform::Android, false, true, true},
      {"iphone", DevicePlatform::IPhone, false, true, true},
      {"android in a car", DevicePlatform::Android, false, false, false},
      {"editor", DevicePlatform::Editor, false, true, false},
  };
  for (const auto& c : cases) {
    engine::Device::SetPlatform(c.platform);
    game::TouchControls::SetShownOnDesktop(c.asked);
    player.SetActive(c.onFoot);
    Step(2);
    EXPECT_EQ(Panel()->activeSelf(), c.shown) << c.what;
  }
}

TEST_F(TouchControlsTest, DraggingTheStickWalksThePlayerAndLettingGoStopsHim) {
  engine::Device::SetPlatform(DevicePlatform::Android);
  Step(2);
  const engine::Vector3 start = Player().transform().position();
  // Pressed on the stick, then dragged far up: straight ahead, away from
  // the camera.
  const engine::Vector2 centre = CentreOf("Stick");
  // Press and drag are separate steps, so the stick is touched before the pointer leaves it. The
  // drag goes far beyond the stick, yet the axis must read exactly 1.
  Hold(centre + engine::Vector2(0.0f, 10.0f));
  Step(2);
  input().SetPointerPosition(centre + engine::Vector2(0.0f, 1000.0f));
  Step(2);
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Vertical"), 1.0f);
  Step(90);
  // Height is left out of the distance, so a hop or a fall cannot pass for walking.
  const engine::Vector3 walked = Player().transform().position() - start;
  EXPECT_GT(glm::length(engine::Vector2(walked.x, walked.z)), 1.0f);
  input().SetPointer(0, false);
  Step(2);
  EXPECT_FLOAT_EQ(engine::Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(TouchControlsTest, SuperAttackButtonRunsTheSuperAttackWhileHeld) {
  engine::Device::SetPlatform(DevicePlatform::Android);
  Step(2);
  auto* character = Player().GetComponent<game::ThirdPersonCharacter>();
  ASSERT_NE(character, nullptr);
  EXPECT_FALSE(character->isSuperAttake);
  Hold(CentreOf("SuperAttack"));
  Step(3);
  EXPECT_TRUE(character->isSuperAttake);
  input().SetPointer(0, false);
  Step(3);
  EXPECT_FALSE(character->isSuperAttake);  // Getting into a car mid-press hides the panel and ends the attack.
  Hold(CentreOf("SuperAttack"));
  Step(3);
  EXPECT_TRUE(character->isSuperAttake);
  // The pointer is still down here, so the attack has to end because the player went inactive and
  // not because the button was let go.
  Player().SetActive(false);
  Step(3);
  EXPECT_FALSE(character->isSuperAttake);
  input().SetPointer(0, false);
}

TEST_F(TouchControlsTest, ButtonsPressTheControllersInputButtons) {
  engine::Device::SetPlatform(DevicePlatform::Android);
  Step(2);
  // The widget's name comes first and the input button it presses second; they differ for Attack,
  // which presses Fire1.
  const std::pair<const char*, const char*> buttons[] = {
      {"Attack", "Fire1"}, {"Jump", "Jump"}, {"NextWeapon", "NextWeapon"}};
  for (const auto& [widget, button] : buttons) {
    Hold(CentreOf(widget));
    Step(2);
    EXPECT_TRUE(engine::Input::GetButton(button)) << widget;
    // Let go before the next round, or the next Hold would just move a pointer that is already
    // down instead of pressing anew.
    input().SetPointer(0, false);
    Step(2);
    EXPECT_FALSE(engine::Input::GetButton(button)) << widget;
  }
}

TEST_F(TouchControlsTest, ReadoutsShowTheGoldAndTheWeaponInHand) {
  game::AchievementsManager::SetCurrentGold(1234);
  Step(2);
  EXPECT_EQ(TextOf("Money"), "1234");
  EXPECT_EQ(TextOf("Weapon"), "Fists");
  // The remaining names are asked of NameOf directly, so no weapon has to be put in the player's
  // hand.
  EXPECT_EQ(game::WeaponInHandText::NameOf(game::WeaponID::rocketgun), "Rocket launcher");
  EXPECT_EQ(game::WeaponInHandText::NameOf(game::WeaponID::pistol), "Pistol");
}

}  // namespace
