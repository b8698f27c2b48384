#include <string>

#include "app/Modules.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateRef.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/GameMenu.h"
#include "game/menus/LevelsManager.h"
#include "game/progress/AchievementsManager.h"
#include "game/ui/UIManager.h"
#include "tests/game/ui/hostbridge/HostBridgeFixture.h"

namespace {

using engine::GameObject;
using game::GameMenu;

// The level's menu and its jobs HUD as the level builds them, with the
// story's opening caption up: the caption bar covers the lower third of the
// screen, where the end panel has its buttons.
class GameMenuOverHudTest : public hostbridgetest::HostBridgeTest {
protected:
  GameMenuOverHudTest() {
    app::RegisterModules();
    engine::KeyValueStore::OpenInMemory();
    game::AchievementsManager::Unload();
    game::LevelsManager::Reload();
    game::LevelsManager::currentLevel = 1;
    game::UIManager::Reset();
    jobs_ = engine::TemplateRef{"templates/jobs/JobSystems"}.Instantiate({}, {});
    menuHolder_ = engine::TemplateRef{"templates/ui/GameMenu"}.Instantiate({}, {});
    Step();
    GameObject* questPanel = GameObject::Find("QuestPanel");
    caption_ = engine::TemplateRef{"templates/jobs/story/StoryCaption0"}.Instantiate({}, {}, &questPanel->transform());
    Step();
  }
  ~GameMenuOverHudTest() override { engine::Time::SetTimeScale(1.0f); }

  engine::UiSystem& Ui() { return runtime_.System<engine::UiSystem>(); }
  // Presses and releases the pointer where the player sees the object.
  void ClickAt(GameObject& object) {
    Ui().Layout();
    auto& input = runtime_.System<engine::InputSystem>();
    input.SetPointerPosition(engine::FrameOf(object).rect.center());
    input.SetPointer(0, true);
    Step();
    input.SetPointer(0, false);
    Step();
  }
  // The widget the pointer hits there, or the object it belongs to.
  bool HitsWithin(GameObject& object) {
    Ui().Layout();
    for (GameObject* hit = Ui().Raycast(engine::FrameOf(object).rect.center()); hit != nullptr;
         hit = hit->transform().parent() ? &hit->transform().parent()->gameObject() : nullptr) {
      if (hit == &object) return true;
    }
    return false;
  }

  GameObject* jobs_ = nullptr;
  GameObject* menuHolder_ = nullptr;
  GameObject* caption_ = nullptr;
};

TEST_F(GameMenuOverHudTest, TheEndPanelsMenuButtonTakesTheClickOverTheStoryCaption) {
  ASSERT_NE(jobs_, nullptr);
  ASSERT_NE(menuHolder_, nullptr);
  ASSERT_NE(caption_, nullptr);
  GameMenu* menu = GameMenu::Instance();
  ASSERT_NE(menu, nullptr);
  menu->OnEnd(true, 0, 0, -1);
  Step(static_cast<int>((menu->endDelay + 0.5f) / coretest::kFrame));
  ASSERT_EQ(menu->state, GameMenu::State::Complete);
  GameObject* menuButton = GameObject::Find("GameMenu/EndPanel/Panel/Menu");
  ASSERT_NE(menuButton, nullptr);
  ASSERT_TRUE(caption_->activeInHierarchy());
  // The caption really lies where the button is, so the test can fail.
  Ui().Layout();
  ASSERT_TRUE(engine::FrameOf(*caption_).rect.Contains(engine::FrameOf(*menuButton).rect.center()));

  EXPECT_TRUE(HitsWithin(*menuButton));
  ClickAt(*menuButton);
  EXPECT_EQ(menu->state, GameMenu::State::Loading);
}

TEST_F(GameMenuOverHudTest, ThePauseAndReviveLieOverEveryHudCanvasAndAnOpenWindow) {
  GameMenu* menu = GameMenu::Instance();
  ASSERT_NE(menu, nullptr);
  // A window opened after the level began, as a quest dialog is.
  GameObject* dialog = GameObject::Create("Dialog");
  auto* dialogCanvas = dialog->AddComponent<engine::Canvas>();
  game::UIManager::SetToFront(*dialogCanvas);
  const auto* menuCanvas = menuHolder_->GetComponent<engine::Canvas>();
  for (GameMenu::State state : {GameMenu::State::Pause, GameMenu::State::ReplayRequest}) {
    menu->ChangeState(GameMenu::State::Normal);
    game::UIManager::SetToFront(*dialogCanvas);
    menu->ChangeState(state);
    Step();
    const std::vector<engine::Canvas*>& sorted = Ui().ActiveCanvases();
    ASSERT_FALSE(sorted.empty());
    EXPECT_EQ(sorted.back(), menuCanvas) << static_cast<int>(state);
    EXPECT_TRUE(game::UIManager::isTopWindow(*menuCanvas)) << static_cast<int>(state);
  }
}

}  // namespace
