/*
 * Plays through the opening comic, first in the real menu scene and then as a bare comic built in
 * code. While it is open, time stands still and the menu music is silent. A tap, Space, Return or
 * a landing finger turns the page, and the back key or the turn after the last page ends it.
 * Ending sets the shown key in the store, lets time run again and removes the comic, and a comic
 * that finds the key set does not open. Each test therefore starts from an empty store.
 */
#include <string>

#include "app/Modules.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/locale/XLocalization.h"
#include "game/locale/languages/Languages.h"
#include "game/menus/ComixScript.h"
#include "game/menus/ComixShower.h"
#include "game/menus/MainMenu.h"
#include "game/progress/AppInfo.h"
#include "game/ui/UIManager.h"
#include "tests/engine/core/TestSupport.h"

namespace {

using engine::GameObject;
using game::ComixScript;

engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }

class ComixTest : public coretest::RuntimeTest {
protected:
  // The store, the window list, the language and the time scale all outlive a test. An open comic
  // holds the time scale at 0, so a test that fails halfway would otherwise leave the next one
  // frozen.
  ComixTest() {
    app::RegisterModules();
    engine::KeyValueStore::OpenInMemory();
    game::UIManager::Reset();
    game::Languages::Set("English");
    engine::Time::SetTimeScale(1.0f);
  }
  // The table's language outlives the test; the next ones expect English.
  ~ComixTest() override { game::Languages::Set("English"); }
  engine::InputSystem& InputSys() { return runtime_.System<engine::InputSystem>(); }
  // A press shows as down in the next frame and as up in the one after.
  void Tap() {
    InputSys().PressPointer(0);
    Step(2);
  }
  // Null means that the comic is gone, which the tests use as the sign that it has ended.
  static ComixScript* Comic() {
    GameObject* root = GameObject::Find("Comix");
    return root == nullptr ? nullptr : root->GetComponent<ComixScript>();
  }
  // These three look up objects without a null check, so the menu scene must be loaded, and for
  // the caption and the page the comic must still be open.
  static engine::AudioSource* Music() { return GameObject::Find("MMusic")->GetComponent<engine::AudioSource>(); }
  static std::string Caption() { return GameObject::Find("Comix/Back/Caption")->GetComponent<engine::Text>()->text(); }
  static std::string Page() { return GameObject::Find("Comix/Back/Page")->GetComponent<engine::Image>()->sprite.path; }

  // A bare comic of `pages` pages, opened by a shower. Its widgets stand
  // beside it, so that they can still be read once the comic is gone.
  ComixScript* MakeComic(int pages) {
    GameObject* root = GameObject::Create("Bare");
    // Kept inactive while its fields are filled, so the comic cannot start half set up. The shower
    // opens it later.
    root->SetActive(false);
    auto* comic = root->AddComponent<ComixScript>();
    comic->back = back_ = GameObject::Create("Back");
    back_->SetActive(false);
    comic->comixImage = image_ = GameObject::Create("Page")->AddComponent<engine::Image>();
    comic->comixText = caption_ = GameObject::Create("Caption")->AddComponent<engine::Text>();
    // Pages are numbered from 1 while currentComixID counts from 0: index 3 shows "comic/page4"
    // with the text of "comix_4".
    for (int n = 1; n <= pages; ++n) {
      comic->comixSprites.push_back(engine::Sprite{"comic/page" + std::to_string(n)});
      comic->comixTexts.push_back("comix_" + std::to_string(n));
    }
    GameObject::Create("Shower")->AddComponent<game::ComixShower>()->comix = root;
    Step();
    // Valid only while the comic is open. With no pages, or with the key already set, it has ended
    // by now, and those tests read the fixture's own pointers instead.
    return comic;
  }

  GameObject* back_ = nullptr;
  engine::Image* image_ = nullptr;
  engine::Text* caption_ = nullptr;
};

TEST_F(ComixTest, TheMenuShowsTheComicOnceAndEveryTapTurnsAPage) {
  ASSERT_TRUE(runtime_.scenes().LoadScene("Menu"));
  Step();
  ComixScript* comic = Comic();
  ASSERT_NE(comic, nullptr);
  ASSERT_TRUE(comic->gameObject().activeSelf());
  const int pages = static_cast<int>(comic->comixSprites.size());
  ASSERT_GE(pages, 6);
  ASSERT_EQ(comic->comixTexts.size(), comic->comixSprites.size());
  EXPECT_TRUE(comic->back->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FALSE(Music()->isPlaying());
  // The comic is the top window: the menu under it neither takes the back
  // key nor unpauses the game.
  EXPECT_TRUE(game::UIManager::isTopWindow(*comic->GetComponent<engine::Canvas>()));

  // The checks come before the tap, so each round looks at the page that the round before turned
  // to. With six pages, five taps turn a page and the sixth ends the comic.
  for (int page = 0; page < pages; ++page) {
    EXPECT_EQ(comic->currentComixID, page);
    EXPECT_EQ(Page(), "comic/page" + std::to_string(page + 1));
    const std::string key = "comix_" + std::to_string(page + 1);
    EXPECT_EQ(Caption(), game::XLocalization::Get(key));
    // The check above would also hold if both sides were the bare key, so this one makes sure that
    // a text was found.
    EXPECT_NE(Caption(), key) << "the caption comes from the table";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << page;
    // Still 0 on the last page: a player who leaves midway gets the comic again at the next start.
    EXPECT_EQ(Store().GetInt(ComixScript::kShownKey, 0), 0) << page;
    Tap();
  }
  EXPECT_EQ(Comic(), nullptr);
  EXPECT_EQ(Store().GetInt(ComixScript::kShownKey, 0), 1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(Music()->isPlaying());
  Step();
  EXPECT_TRUE(game::UIManager::isTopWindow(*game::MainMenu::Instance()->GetComponent<engine::Canvas>()));

  // The next start of the scene skips it: the game runs at once.
  ASSERT_TRUE(runtime_.scenes().LoadScene("Menu"));
  // The store was not reopened, so the key written at the end of the first run is what keeps the
  // comic away.
  Step();
  EXPECT_EQ(Comic(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(Music()->isPlaying());
}

TEST_F(ComixTest, TheFirstCaptionFollowsTheLanguage) {
  // The menu settles the language from the player's choice as it starts.
  game::AppInfo::Instance().SetLanguage("Russian");
  ASSERT_TRUE(runtime_.scenes().LoadScene("Menu"));
  Step();
  // Only the opening words are compared, so the rest of the caption may change.
  EXPECT_EQ(Caption().rfind("Город героев.", 0), 0u) << Caption();
}

TEST_F(ComixTest, SpaceReturnAndAFingerTurnPagesAndTheBackKeyEndsIt) {
  ComixScript* comic = MakeComic(5);
  EXPECT_TRUE(comic->back->activeSelf());
  EXPECT_EQ(comic->currentComixID, 0);
  EXPECT_EQ(comic->comixText->text(), game::XLocalization::Get("comix_1"));
  for (const char* key : {"Space", "Return"}) {
    // Reading the page anew for each key shows that each press turns exactly one: Space goes to 1,
    // Return to 2.
    const int before = comic->currentComixID;
    InputSys().PressKey(key);
    Step(2);
    EXPECT_EQ(comic->currentComixID, before + 1) << key;
  }
  // A finger on a touch screen turns one page as it lands, not while it rests.
  InputSys().SetTouches({engine::Touch{0, {10.0f, 10.0f}, engine::TouchPhase::Began}});
  Step();
  InputSys().SetTouches({engine::Touch{0, {10.0f, 10.0f}, engine::TouchPhase::Stationary}});
  Step(3);
  InputSys().SetTouches({});
  // Two keys and one touch make 3. The three frames of resting added nothing.
  EXPECT_EQ(comic->currentComixID, 3);
  EXPECT_EQ(comic->comixImage->sprite.path, "comic/page4");
  // Index 3 of 0 to 4 leaves one page unread, so it is the back key that ends the comic and not
  // the lack of pages.
  InputSys().PressKey("Escape");
  Step(2);
  EXPECT_EQ(GameObject::Find("Bare"), nullptr);
  EXPECT_EQ(image_->sprite.path, "comic/page4") << "no page after the back key";
  EXPECT_EQ(Store().GetInt(ComixScript::kShownKey, 0), 1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ComixTest, AComicWithoutPagesEndsAtOnceAsIfRead) {
  MakeComic(0);
  EXPECT_FALSE(back_->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(Store().GetInt(ComixScript::kShownKey, 0), 1);
  // The comic has already let time run and set its key. Its object is looked for one frame later.
  Step();
  EXPECT_EQ(GameObject::Find("Bare"), nullptr);
}

TEST_F(ComixTest, ASeenComicShowsNoPage) {
  // Must be set before the comic is made, since the comic decides as it opens.
  Store().SetInt(ComixScript::kShownKey, 1);
  MakeComic(3);
  EXPECT_FALSE(back_->activeSelf());
  // Empty widgets show that no page was ever filled in, which a hidden panel alone would not
  // prove.
  EXPECT_TRUE(image_->sprite.path.empty());
  EXPECT_TRUE(caption_->text().empty());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  Step();
  EXPECT_EQ(GameObject::Find("Bare"), nullptr);
}

}  // namespace
