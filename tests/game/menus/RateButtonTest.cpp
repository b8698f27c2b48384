/*
 * Tests the rate button, from the question it asks to what each answer does. A click opens a
 * dialog, and only accepting sends the store page to the browser, whose list of opened pages the
 * tests read. The last test repeats the question with the button of the real menu scene.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/locale/languages/Languages.h"
#include "game/menus/RateButton.h"
#include "game/ui/DialogWindow.h"
#include "tests/game/menus/WebPageFixture.h"

namespace {

using engine::GameObject;
using game::DialogWindow;
using webpagetest::browser;
using webpagetest::WebPageTest;

class RateButtonTest : public WebPageTest {
protected:
  // A rate button clicked: the dialog it asks with.
  DialogWindow* Click() {
    // The frame before the click lets the RateButton start and connect to the Button beside it.
    // The dialog exists as soon as the click returns, so no further frame is needed to find it.
    GameObject* go = GameObject::Create("Rate");
    go->AddComponent<engine::Button>();
    go->AddComponent<game::RateButton>();
    Step();
    go->GetComponent<engine::Button>()->onClick.Raise();
    return engine::FindObjectOfType<DialogWindow>();
  }
};

TEST_F(RateButtonTest, AcceptOpensExactlyTheStorePage) {
  DialogWindow* dialog = Click();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->questionText->text(), "Did you like our game?");
  EXPECT_TRUE(browser.empty()) << "asking opens nothing yet";
  dialog->acceptButton->onClick.Raise();
  // Without this, an empty address on both sides could pass as a match.
  ASSERT_FALSE(StorePage().empty());
  EXPECT_EQ(browser, std::vector<std::string>{StorePage()});
  EXPECT_TRUE(dialog->IsDestroyed());
}

TEST_F(RateButtonTest, DecliningOnlyClosesTheDialog) {
  DialogWindow* dialog = Click();
  ASSERT_NE(dialog, nullptr);
  dialog->discardButton->onClick.Raise();
  EXPECT_TRUE(dialog->IsDestroyed());
  // The dialog counts as destroyed at once, but the search is made after a frame, when the removal
  // is complete.
  Step();
  EXPECT_EQ(engine::FindObjectOfType<DialogWindow>(), nullptr);
  EXPECT_TRUE(browser.empty());
}

TEST_F(RateButtonTest, TheQuestionFollowsTheLanguage) {
  // Chosen before the click, because the dialog gets its text when it is made.
  game::Languages::Set("Russian");
  DialogWindow* dialog = Click();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->questionText->text(), "Вам понравилась наша игра?");
}

TEST_F(RateButtonTest, TheMainMenusRateButtonAsksTheQuestion) {
  ASSERT_TRUE(runtime_.scenes().LoadScene("Menu"));
  Step();
  GameObject* rate = GameObject::Find("Menu/MainPanel/Box/Rate");
  ASSERT_NE(rate, nullptr);
  ASSERT_TRUE(rate->activeInHierarchy());
  rate->GetComponent<engine::Button>()->onClick.Raise();
  DialogWindow* dialog = engine::FindObjectOfType<DialogWindow>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->questionText->text(), "Did you like our game?");
}

}  // namespace
