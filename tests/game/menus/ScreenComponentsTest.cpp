/*
 * Tests four small screen helpers that do not depend on each other: a list that sorts itself by
 * number, a list that scrolls by itself, an anchor that carries the main camera, and a button
 * shown by a trigger. Each test builds its objects by hand and runs a counted number of frames, at
 * 60 a second, so the frame counts stand for exact times.
 */
#include <cmath>
#include <string>
#include <vector>

#include "app/Modules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/character/ThirdPersonUserControl.h"
#include "game/menus/AutoScrollRect.h"
#include "game/menus/CutSceneCameraObject.h"
#include "game/menus/InventoryView.h"
#include "game/menus/ShowButtonByTrigger.h"
#include "tests/engine/core/TestSupport.h"

namespace {

using engine::GameObject;

class ScreenComponentsTest : public coretest::RuntimeTest {
protected:
  ScreenComponentsTest() {
    app::RegisterModules();
    engine::Time::SetTimeScale(1.0f);
  }
  // One test sets the time scale to zero, and the setting would outlast it, so it is put back here
  // even when a check fails.
  ~ScreenComponentsTest() override { engine::Time::SetTimeScale(1.0f); }

  // A list of entries "Entry<i>", each holding one text.
  game::InventoryView* MakeList(const std::vector<std::string>& numbers) {
    GameObject* list = GameObject::Create("List");
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      GameObject* entry = GameObject::Create("Entry" + std::to_string(i), &list->transform());
      GameObject::Create("Count", &entry->transform())->AddComponent<engine::Text>()->SetText(numbers[i]);
    }
    // The view is added last, when the entries it sorts already exist.
    return list->AddComponent<game::InventoryView>();
  }
  // Reads the children of the list in their actual order, which is what the player sees from top
  // to bottom.
  static std::vector<std::string> Order(const game::InventoryView& view) {
    std::vector<std::string> names;
    const engine::Transform& list = view.transform();
    for (int i = 0; i < list.childCount(); ++i) names.push_back(list.GetChild(i)->gameObject().name());
    return names;
  }
};

// The numbers are compared as values, not as text, where "7" would come before "10". In the second
// case both fives keep their order, so Entry0 stays ahead of Entry2.
TEST_F(ScreenComponentsTest, TheSortedListPutsTheLargestNumbersOnTopAndKeepsTiesInOrder) {
  struct Case {
    std::vector<std::string> numbers;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {{"3", "10", "7"}, {"Entry1", "Entry2", "Entry0"}},
      {{"5", "-2", "5", "8"}, {"Entry3", "Entry0", "Entry2", "Entry1"}},
      {{"1"}, {"Entry0"}},
  };
  for (const Case& c : cases) {
    game::InventoryView* view = MakeList(c.numbers);
    view->sorting = true;
    Step(3);  // 0.05 s: not yet time to sort
    EXPECT_EQ(Order(*view).front(), "Entry0");
    // Seven frames in all, about 0.12 s, by which time the first sort has run.
    Step(4);
    EXPECT_EQ(Order(*view), c.order) << c.numbers.front();
    ASSERT_EQ(view->listData.size(), c.numbers.size());
    engine::Destroy(&view->gameObject());
    Step();
  }
}

TEST_F(ScreenComponentsTest, ATextThatIsNotANumberStopsTheSortingAndSaysWhere) {
  game::InventoryView* view = MakeList({"3", "lots", "7"});
  // One unreadable entry cancels the whole sort: nothing moves, not even the entries that are
  // numbers, and a single error is logged.
  EXPECT_FALSE(view->Sort());
  EXPECT_EQ(Order(*view), (std::vector<std::string>{"Entry0", "Entry1", "Entry2"}));
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1);
  view->sorting = false;
  Step(20);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1) << "switched off, it reads nothing";
}

TEST_F(ScreenComponentsTest, TheAutoScrollingListRunsTopToBottomAndStartsOverWhilePaused) {
  GameObject* root = GameObject::Create("Scroller");
  auto* box = root->AddComponent<engine::RectTransform>();
  box->sizeDelta = {100.0f, 100.0f};
  auto* scroll = root->AddComponent<engine::ScrollRect>();
  auto* content = GameObject::Create("Content", &root->transform())->AddComponent<engine::RectTransform>();
  content->sizeDelta = {100.0f, 400.0f};
  scroll->content = content;
  auto* autoScroll = root->AddComponent<game::AutoScrollRect>();
  autoScroll->rect = scroll;
  autoScroll->scrollSpeed = 1.0f;
  // With game time stopped, the list can move only if it goes by real time.
  engine::Time::SetTimeScale(0.0f);
  Step();
  EXPECT_FLOAT_EQ(autoScroll->childSize, 400.0f);
  EXPECT_FLOAT_EQ(autoScroll->selfSize, 100.0f);
  // 400 / 100 / 1 = four seconds a lap, after half a second's wait.
  Step(29);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 0.01f);
  Step(120);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 0.02f);
  Step(119);
  EXPECT_LT(scroll->verticalNormalizedPosition(), 0.02f);
  Step(30);
  EXPECT_GT(scroll->verticalNormalizedPosition(), 0.8f) << "a new lap from the top";
}

TEST_F(ScreenComponentsTest, TheMainCameraSitsOnTheCutSceneAnchor) {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  GameObject* anchor = GameObject::Create("Anchor");
  anchor->AddComponent<game::CutSceneCameraObject>();
  anchor->transform().SetPositionAndRotation({3.0f, 4.0f, 5.0f}, engine::EulerDegrees({10.0f, 20.0f, 0.0f}));
  Step();
  ASSERT_EQ(engine::Camera::main(), camera->GetComponent<engine::Camera>());
  EXPECT_NEAR(glm::distance(camera->transform().position(), engine::Vector3(3.0f, 4.0f, 5.0f)), 0.0f, 1e-4f);
  // Moved after the camera first took its place, to show that it follows the anchor and is not
  // just set once.
  anchor->transform().SetPosition({-1.0f, 2.0f, 0.0f});
  Step();
  EXPECT_NEAR(glm::distance(camera->transform().position(), engine::Vector3(-1.0f, 2.0f, 0.0f)), 0.0f, 1e-4f);
  // The absolute value is needed because a quaternion and its negative describe the same rotation,
  // so the product may be 1 or -1.
  EXPECT_NEAR(std::abs(glm::dot(camera->transform().rotation(), anchor->transform().rotation())), 1.0f, 1e-4f);
}

TEST_F(ScreenComponentsTest, TheTriggerButtonShowsOnlyWhileThePlayerIsInside) {
  GameObject* button = GameObject::Create("Button");
  auto* trigger = GameObject::Create("Counter")->AddComponent<game::ShowButtonByTrigger>();
  trigger->button = button;
  GameObject* player = GameObject::Create("Player");
  auto* control = player->AddComponent<game::ThirdPersonUserControl>();
  auto* playerBody = player->AddComponent<engine::BoxCollider>();
  auto* passerBy = GameObject::Create("Crate")->AddComponent<engine::BoxCollider>();
  Step();
  EXPECT_FALSE(button->activeSelf()) << "hidden from the start";
  // The trigger's handlers are called directly with a collider, so no bodies have to meet. The
  // crate has no player control and must neither show the button nor, on leaving, hide it from a
  // player still inside.
  trigger->OnTriggerEnter(*passerBy);
  EXPECT_FALSE(button->activeSelf());
  trigger->OnTriggerEnter(*playerBody);
  EXPECT_TRUE(button->activeSelf());
  trigger->OnTriggerExit(*passerBy);
  EXPECT_TRUE(button->activeSelf());
  trigger->OnTriggerExit(*playerBody);
  EXPECT_FALSE(button->activeSelf());
  // A player whose controls are off (in a car, in a cut scene) is no player here.
  control->SetEnabled(false);
  trigger->OnTriggerEnter(*playerBody);
  EXPECT_FALSE(button->activeSelf());
}

}  // namespace
