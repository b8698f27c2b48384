/*
 * Tests how a level is unlocked, chosen and loaded, which stars are shown for it, and how the tips
 * on the loading screen change. The LevelsTest fixture resets the state that outlives a test; the
 * tests then edit the shared LevelsManager record before they open the grid that is built from it.
 * Results travel through the store: the end of a game, SetStatus or SetProgress writes them, and
 * the grid's buttons read them back. Levels count from zero in LevelsManager and in the stored
 * keys, but from one in button names and labels.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "app/Modules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TemplateRef.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/locale/XLocalization.h"
#include "game/menus/GameMenu.h"
#include "game/menus/LevelButton.h"
#include "game/menus/LevelLoader.h"
#include "game/menus/LevelsManager.h"
#include "game/menus/LevelsUI.h"
#include "game/menus/MainMenu.h"
#include "game/menus/RandomText.h"
#include "game/menus/Stars.h"
#include "game/ui/UIManager.h"
#include "tests/engine/core/TestSupport.h"

namespace {

using engine::GameObject;
using game::LevelButton;
using game::LevelsManager;
using game::MainMenu;

engine::KeyValueStore& SavedValues() { return engine::KeyValueStore::Instance(); }

class LevelsTest : public coretest::RuntimeTest {
protected:
  // The store, the managers, the menu's flag and the time scale are shared by the whole process,
  // so a test would otherwise start with what the one before it left behind. Scenes and templates
  // are opened only after this, in the test bodies.
  LevelsTest() {
    app::RegisterModules();
    engine::KeyValueStore::OpenInMemory();
    game::UIManager::Reset();
    LevelsManager::Reload();
    LevelsManager::currentLevel = 0;
    MainMenu::socialPanelShowed = false;
    engine::Time::SetTimeScale(1.0f);
  }
  // Tests change the LevelsManager record in place, so it is reloaded on the way out as well, for
  // tests that do not use this fixture.
  ~LevelsTest() override { LevelsManager::Reload(); }

  // What the shipped game lacks: three levels in one scene, with stars.
  static void ThreeLevels() {
    // Must run before the grid is opened: the buttons are made from this record, and a later
    // change would not reach them.
    LevelsManager& record = LevelsManager::Instance();
    record.levelsCount = 3;
    record.oneSceneForAllLevels = true;
    record.useStars = true;
  }
  // The menu scene as shipped, on its main panel.
  MainMenu& OpenMenu() {
    // These are EXPECT checks because ASSERT cannot be used in a function that returns a value. If
    // there is no menu, the failure is recorded and the return below still dereferences the
    // pointer.
    EXPECT_TRUE(runtime_.scenes().LoadScene("Menu"));
    Step();
    MainMenu* menu = MainMenu::Instance();
    EXPECT_NE(menu, nullptr);
    return *menu;
  }
  // Play with several levels opens the grid; its buttons read the store on
  // their first frame.
  MainMenu& OpenGrid() {
    MainMenu& menu = OpenMenu();
    menu.PlayButton();
    Step(2);
    return menu;
  }
  // Takes the number from the button's name, so level ID 0 is found with 1. Gives null when there
  // is no such button, which the tests use to show that none was made.
  static GameObject* GridButton(int number) {
    return GameObject::Find("Menu/LevelsPanel/Box/Grid/level" + std::to_string(number));
  }
  // Turns a row of stars into strings that compare in one go. A star switched off reads as
  // "hidden" whatever its sprite is; only the star's own flag counts, not that of its parents.
  static std::vector<std::string> StarSprites(const std::vector<engine::Ref<engine::Image>>& stars) {
    std::vector<std::string> paths;
    for (const auto& star : stars) paths.push_back(star->gameObject().activeSelf() ? star->sprite.path : "hidden");
    return paths;
  }
  bool Click(GameObject& object) { return runtime_.System<engine::UiSystem>().Click(object); }
  // Rounds to the nearest whole frame: at 60 frames a second 1.95 s is 117 frames. Without the
  // added half, a quotient a hair under 117 would be cut to 116.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / coretest::kFrame + 0.5)); }
};

TEST_F(LevelsTest, PlayLoadsTheFirstLevelDirectlyUnlessThereAreSeveral) {
  struct Case {
    int levelsCount;
    MainMenu::State after;
  };
  for (const Case c : {Case{1, MainMenu::State::Loading}, Case{3, MainMenu::State::Levels}}) {
    // The record is reloaded and the scene loaded anew for each case, so the second does not start
    // from the Loading state the first one ended in.
    LevelsManager::Reload();
    LevelsManager::Instance().levelsCount = c.levelsCount;
    EXPECT_EQ(LevelsManager::HasLevels(), c.levelsCount > 1);
    MainMenu& menu = OpenMenu();
    menu.PlayButton();
    EXPECT_EQ(menu.state, c.after) << c.levelsCount;
    EXPECT_EQ(menu.levelsPanel->activeSelf(), c.after == MainMenu::State::Levels);
    EXPECT_EQ(menu.loadingPanel->activeSelf(), c.after == MainMenu::State::Loading);
  }
}

// With one shared scene the ID does not matter; otherwise the scene number is the ID plus one, so
// ID 4 gives "Level5".
TEST_F(LevelsTest, EveryLevelOfASharedSceneLoadsLevel1) {
  struct Case {
    bool oneScene;
    int levelID;
    const char* scene;
  };
  const Case cases[] = {{true, 0, "Level1"},  {true, 1, "Level1"},  {true, 4, "Level1"},
                        {false, 0, "Level1"}, {false, 1, "Level2"}, {false, 4, "Level5"}};
  for (const Case& c : cases) {
    LevelsManager::Instance().oneSceneForAllLevels = c.oneScene;
    EXPECT_EQ(LevelsManager::SceneOf(c.levelID), c.scene) << c.oneScene << " " << c.levelID;
  }
}

TEST_F(LevelsTest, TheGridHasOneButtonPerLevelNamedFromOne) {
  ThreeLevels();
  OpenGrid();
  for (int number = 1; number <= 3; ++number) {
    GameObject* button = GridButton(number);
    ASSERT_NE(button, nullptr) << number;
    EXPECT_EQ(button->GetComponent<LevelButton>()->levelID, number - 1);
    EXPECT_TRUE(button->GetComponent<LevelButton>()->useStars);
    // A button put under the grid must keep a scale of one, or its size would differ from the
    // layout's.
    EXPECT_EQ(button->transform().localScale(), engine::Vector3(1.0f));
  }
  EXPECT_EQ(GridButton(4), nullptr);
  // Leaving the panel and coming back does not build a second row.
  MainMenu::Instance()->BackButton();
  MainMenu::Instance()->PlayButton();
  Step(2);
  // Counts the children and not the names: a second build would leave six of them, while a search
  // by name would still find level1 to level3.
  EXPECT_EQ(GameObject::Find("Menu/LevelsPanel/Box/Grid")->transform().children().size(), 3u);
}

TEST_F(LevelsTest, AGridLaidOutInTheSceneIsLeftAsItIs) {
  ThreeLevels();
  MainMenu& menu = OpenMenu();
  auto* grid = menu.levelsPanel->GetComponent<game::LevelsUI>();
  ASSERT_NE(grid, nullptr);
  // Set while the panel is still closed, since Play opens it and that is when the buttons would be
  // made.
  grid->customLevelsGrid = true;
  menu.PlayButton();
  Step(2);
  // The scene has no level1 of its own, so finding nothing here means that no button was
  // generated.
  EXPECT_EQ(GridButton(1), nullptr);
}

TEST_F(LevelsTest, AWinInTheSecondLevelUnlocksTheThirdButtonOfTheGrid) {
  ThreeLevels();
  GameObject* holder = engine::TemplateRef{"templates/ui/GameMenu"}.Instantiate({}, {});
  ASSERT_NE(holder, nullptr);
  Step();
  // The level being played is ID 1, so the win writes the status of ID 2, which is button 3.
  // Button 2 stands for ID 1 and stays locked, as nothing wrote a status for it.
  LevelsManager::currentLevel = 1;
  game::GameMenu::Instance()->OnEnd(true, 0, 0, 2);
  EXPECT_EQ(SavedValues().GetString("levelStatus2", "false"), "true");

  // The grid is opened only after the win is stored, because the buttons read their status when
  // they start.
  OpenGrid();
  struct Case {
    int number;
    bool unlocked;
    const char* image;
    const char* label;
  };
  // The second level was never won at: still locked, between two open ones.
  const Case cases[] = {
      {1, true, "ui/LevelOpen", "1"}, {2, false, "ui/LevelLocked", nullptr}, {3, true, "ui/LevelOpen", "3"}};
  for (const Case& c : cases) {
    auto* button = GridButton(c.number)->GetComponent<LevelButton>();
    EXPECT_EQ(button->unlocked, c.unlocked) << c.number;
    EXPECT_EQ(button->GetComponent<engine::Image>()->sprite.path, c.image) << c.number;
    EXPECT_EQ(button->levelLabel->gameObject().activeSelf(), c.label != nullptr) << c.number;
    // A locked button has its label switched off, so there is no text to compare.
    if (c.label != nullptr) {
      EXPECT_EQ(button->levelLabel->text(), c.label);
    }
  }
}

TEST_F(LevelsTest, AButtonShowsTheStoredStarsOfAnUnlockedLevelOnly) {
  ThreeLevels();
  LevelsManager::SetProgress(0, 2);
  // Progress and status are stored apart: three stars for ID 2 do not unlock it, and its button
  // must not show them.
  LevelsManager::SetProgress(2, 3);  // stars of a level that is locked
  OpenGrid();
  const std::vector<std::string> twoOfThree = {"ui/Star", "ui/Star", "ui/StarEmpty"};
  const std::vector<std::string> hidden(3, "hidden");
  EXPECT_EQ(StarSprites(GridButton(1)->GetComponent<LevelButton>()->stars), twoOfThree);
  EXPECT_EQ(StarSprites(GridButton(3)->GetComponent<LevelButton>()->stars), hidden);
}

// Two stars are stored and level 1 is open, so the setting alone is what hides the row.
TEST_F(LevelsTest, WithoutStarsTheButtonsHideThem) {
  ThreeLevels();
  LevelsManager::Instance().useStars = false;
  LevelsManager::SetProgress(0, 2);
  OpenGrid();
  EXPECT_EQ(StarSprites(GridButton(1)->GetComponent<LevelButton>()->stars), std::vector<std::string>(3, "hidden"));
}

TEST_F(LevelsTest, ALockedButtonIgnoresClicksAndAnOpenOneLoadsItsLevel) {
  ThreeLevels();
  // Opens ID 2, which is button 3, and leaves button 2 locked beside it.
  LevelsManager::SetStatus(2, true);
  MainMenu& menu = OpenGrid();
  ASSERT_TRUE(Click(*GridButton(2)));
  // A few frames are given for a load to begin, so that one started by mistake would show up in
  // the checks below.
  Step(5);
  EXPECT_EQ(menu.state, MainMenu::State::Levels);
  EXPECT_EQ(LevelsManager::CurrentLevel(), 0);
  EXPECT_EQ(runtime_.scenes().activeScene().name(), "Menu");
  EXPECT_FALSE(menu.loadingPanel->activeSelf());

  ASSERT_TRUE(Click(*GridButton(3)));
  EXPECT_EQ(menu.state, MainMenu::State::Loading);
  EXPECT_EQ(LevelsManager::CurrentLevel(), 2);
  // The loading screen shows first, so that its loader runs the load.
  ASSERT_NE(game::LevelLoader::Instance(), nullptr);
  // The limit of 300 frames turns a load that never ends into a failed check instead of a hang.
  // The scene is Level1 although the third level was picked, because the three share one scene;
  // the current level has to survive the change so that the scene can tell which one it is.
  for (int i = 0; i < 300 && runtime_.scenes().activeScene().name() != "Level1"; ++i) Step();
  EXPECT_EQ(runtime_.scenes().activeScene().name(), "Level1");
  EXPECT_EQ(LevelsManager::CurrentLevel(), 2);
}

TEST_F(LevelsTest, TheMenuLoadingBarFillsWithTheProgress) {
  MainMenu& menu = OpenMenu();
  menu.ChangeState(MainMenu::State::Loading);
  game::LevelLoader* loader = game::LevelLoader::Instance();
  ASSERT_NE(loader, nullptr);
  ASSERT_NE(loader->loadingBar.Get(), nullptr);
  // Empty until a load runs, not a full bar from the start.
  EXPECT_EQ(loader->loadingBar->shownFraction(), 0.0f);
  // Held back at the end, so that the menu stays to be looked at.
  loader->LoadLevel("Training", true);
  Step();
  // Must lie strictly between 0 and 1, or a bar stuck at empty or at full could pass the
  // comparison below.
  const float afterOneFrame = loader->progress();
  ASSERT_GT(afterOneFrame, 0.0f);
  ASSERT_LT(afterOneFrame, 1.0f);
  Step();  // the bar shows where the load stood at the end of the frame before
  EXPECT_EQ(loader->loadingBar->shownFraction(), afterOneFrame);
}

// ---- the end panel's stars -------------------------------------------------

class EndStarsTest : public LevelsTest {
protected:
  // A level's menu from its template, ended with `progress` stars; the
  // revive offer is declined beforehand so a loss goes straight to the end.
  game::GameMenu& EndGame(bool won, int progress) {
    // Called once per case, so the previous menu is removed before the next is made; otherwise
    // Instance() below could still mean the old one.
    if (holder_ != nullptr) engine::Destroy(holder_);
    holder_ = engine::TemplateRef{"templates/ui/GameMenu"}.Instantiate({}, {});
    Step();
    game::GameMenu& menu = *game::GameMenu::Instance();
    menu.replaysAmount = 0;
    menu.OnEnd(won, 0, 0, progress);
    // The end panel opens only after the menu's own delay; the extra 0.2 s is a margin of twelve
    // frames.
    StepSeconds(menu.endDelay + 0.2);
    EXPECT_EQ(menu.state, game::GameMenu::State::Complete);
    return menu;
  }
  // Found under the menu: a hidden row is out of the name lookup's reach.
  game::Stars& EndStars() const {
    return *holder_->transform().Find("EndPanel/Panel/Stars")->gameObject().GetComponent<game::Stars>();
  }
  // The menu of the latest EndGame call, null before the first. EndStars() dereferences it, so
  // EndGame must have run.
  GameObject* holder_ = nullptr;
};

// Progress is brought into the range 0 to 3 before it is stored: 7 is kept as 3, and the -1 of a
// loss as 0. A lower result replaces a higher one, so after 3 stars a win with 1 leaves 1. The
// last check shows that level 0 was not touched.
TEST_F(EndStarsTest, TheLastResultReplacesTheStoredStars) {
  ThreeLevels();
  LevelsManager::currentLevel = 1;
  struct Case {
    bool won;
    int progress;
    int stored;
    std::vector<std::string> shown;
  };
  const std::string fill = "ui/Star", empty = "ui/StarEmpty";
  // One after the other on the same level: each result overwrites the last.
  const Case cases[] = {{true, 3, 3, {fill, fill, fill}},
                        {true, 1, 1, {fill, empty, empty}},
                        {false, -1, 0, {empty, empty, empty}},
                        {true, 7, 3, {fill, fill, fill}}};
  for (const Case& c : cases) {
    EndGame(c.won, c.progress);
    EXPECT_EQ(LevelsManager::GetProgress(1), c.stored) << c.progress;
    EXPECT_EQ(StarSprites(EndStars().stars), c.shown) << c.progress;
  }
  EXPECT_EQ(LevelsManager::GetProgress(0), 0);
}

// The fixture leaves the current level at 0, the same one that holds two stars here, so a result
// written by mistake would turn the 2 into a 3.
TEST_F(EndStarsTest, WithoutStarsTheRowHidesAndNothingIsStored) {
  LevelsManager::Instance().useStars = false;
  LevelsManager::SetProgress(0, 2);
  EndGame(true, 3);
  EXPECT_FALSE(EndStars().gameObject().activeSelf());
  EXPECT_EQ(LevelsManager::GetProgress(0), 2);
}

// ---- the loading tips ------------------------------------------------------

class RandomTextTest : public LevelsTest {
protected:
  game::RandomText* MakeTips(const engine::Color& colour) {
    GameObject* object = GameObject::Create("Tips");
    // Switched off while it is put together, so the tips do not start before the colour and the
    // keys are set. The caller activates the object when it wants the first period to begin, and
    // label_ then refers to the newest label.
    object->SetActive(false);
    label_ = object->AddComponent<engine::Text>();
    label_->color = colour;
    auto* tips = object->AddComponent<game::RandomText>();
    tips->locKeys = {"tip_a", "tip_b", "tip_c", "tip_d"};
    return tips;
  }
  // The tip shown in the middle of each of the next `count` periods.
  std::vector<std::string> Shown(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
      StepSeconds(1.5);
      keys.push_back(label_->text());
      StepSeconds(1.5);
    }
    return keys;
  }
  engine::Text* label_ = nullptr;
};

TEST_F(RandomTextTest, TipsCycleInOrderFromASeededStart) {
  const std::vector<std::string> keys = {"tip_a", "tip_b", "tip_c", "tip_d"};
  std::vector<std::size_t> starts;
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 1u}) {
    engine::Random::Seed(seed);
    game::RandomText* tips = MakeTips(engine::Color(1.0f));
    tips->gameObject().SetActive(true);
    // Five readings of four tips make the order wrap: a start at tip_c must give c, d, a, b, c.
    const std::vector<std::string> shown = Shown(5);
    // An unknown text gives the index 4, one past the end, which the check below catches before it
    // is used.
    const auto first = static_cast<std::size_t>(std::find(keys.begin(), keys.end(), shown[0]) - keys.begin());
    ASSERT_LT(first, keys.size()) << shown[0];
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i], keys[(first + i) % keys.size()]) << "seed " << seed << " tip " << i;
    }
    starts.push_back(first);
    // The old tips are gone before the next seed is set, so they cannot draw from the new
    // sequence.
    engine::Destroy(&tips->gameObject());
    Step();
  }
  // The same seed starts at the same tip, and the start is not fixed.
  EXPECT_EQ(starts.front(), starts.back());
  // Fails only if all seven starts are equal; some seeds may share a start.
  EXPECT_NE(std::count(starts.begin(), starts.end(), starts.front()), static_cast<long>(starts.size()));
}

TEST_F(RandomTextTest, TheLabelFadesOutForEachChangeAndStopRestoresItsColour) {
  const engine::Color colour(0.9f, 0.8f, 0.2f, 0.75f);
  game::RandomText* tips = MakeTips(colour);
  tips->gameObject().SetActive(true);
  // The first tip is on the label as soon as the object is activated, before a frame has run.
  // Counted from here, the checks below fall at 1.0, 2.95, 4.5, 5.3 and 5.7 s, with the first
  // change at 3 s.
  const std::string first = label_->text();
  StepSeconds(1.0);  // the fade waits half a period
  EXPECT_FLOAT_EQ(label_->color.w, 0.75f);
  StepSeconds(1.95);  // just before the change: nearly gone
  EXPECT_LT(label_->color.w, 0.15f);
  EXPECT_EQ(label_->text(), first);
  StepSeconds(1.55);  // half a period after the change: back
  EXPECT_NE(label_->text(), first);
  EXPECT_GT(label_->color.w, 0.6f);
  // Fading again, first pulled back up to (never over) its own alpha.
  StepSeconds(0.8);
  EXPECT_FLOAT_EQ(label_->color.w, 0.75f);
  StepSeconds(0.4);
  EXPECT_LT(label_->color.w, 0.6f);

  // Stopped in the middle of a fade, so the full colour can only come from being put back. The 7 s
  // that follow span two periods, in which tips still running would have changed the text.
  tips->Stop();
  EXPECT_FALSE(tips->isRunning());
  EXPECT_EQ(label_->color, colour);
  const std::string stopped = label_->text();
  StepSeconds(7.0);
  EXPECT_EQ(label_->text(), stopped);
  EXPECT_EQ(label_->color, colour);
}

TEST_F(RandomTextTest, HidingTheLabelStopsTheTipsAndShowingItStartsThemAgain) {
  const engine::Color colour(1.0f, 1.0f, 1.0f, 1.0f);
  game::RandomText* tips = MakeTips(colour);
  tips->gameObject().SetActive(true);
  // At 2.5 s the label is partly faded. Hiding it must restore the colour at once, before another
  // frame runs, and the frame after must not fade it again.
  StepSeconds(2.5);
  tips->gameObject().SetActive(false);
  EXPECT_EQ(label_->color, colour);
  Step();
  EXPECT_EQ(label_->color, colour);
  tips->gameObject().SetActive(true);
  EXPECT_TRUE(tips->isRunning());
  EXPECT_EQ(Shown(2).size(), 2u);
}

TEST_F(RandomTextTest, ADelayedLoadStopsTheTipsToAskForATouch) {
  GameObject* screen = GameObject::Create("Loading");
  auto* loader = screen->AddComponent<game::LevelLoader>();
  const engine::Color colour(1.0f, 1.0f, 1.0f, 0.9f);
  game::RandomText* tips = MakeTips(colour);
  tips->gameObject().SetActive(true);
  loader->loadingText = label_;
  // Leaves the label in mid-fade, so the colour check below proves that the loader's stop also
  // restored it.
  StepSeconds(2.5);
  loader->LoadLevel("Menu", true);
  // A load that waits for a touch holds at 0.9, so that is where the loop ends. One more frame
  // lets the loader see this and replace the tip.
  for (int i = 0; i < 300 && loader->progress() < 0.9f; ++i) Step();
  Step();
  EXPECT_FALSE(tips->isRunning());
  EXPECT_EQ(label_->text(), game::XLocalization::Get("TouchToStart"));
  EXPECT_EQ(label_->color, colour);
  // Longer than a 3 s period, so a tip still cycling would have overwritten the prompt.
  StepSeconds(4.0);
  EXPECT_EQ(label_->text(), game::XLocalization::Get("TouchToStart"));
}

}  // namespace
