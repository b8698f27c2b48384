/*
 * Tests the screen that shows the store page in a web view, from its margins to the way back to
 * the menu. Margins is a plain calculation and is checked without a scene; the other tests load
 * the QUELM scene through OpenScene and look at the view, the log and the list of pages sent to
 * the browser. What a test changes, such as the screen size or the page's address, must be set
 * before the scene opens, because the first frame uses it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/WebView.h"
#include "engine/ui/Button.h"
#include "game/menus/MainMenu.h"
#include "game/menus/QUELMWebView.h"
#include "tests/game/menus/WebPageFixture.h"

namespace {

using engine::GameObject;
using engine::WebViewMargins;
using game::QUELMWebView;
using webpagetest::browser;
using webpagetest::WebPageTest;

// The left and right margins are a hundredth of the width, and the top is 70/720 of the height.
// The bottom is the side margin plus the banner's height divided by delta: at 1280 wide with a
// banner of 150 and a delta of 1.5 that is 12 + 100 = 112.
TEST(QUELMMarginsTest, TheSidesTakeOnePercentTheTopSeventyOf720AndTheBottomKeepsTheBannerClear) {
  struct Case {
    int width, height;
    float banner, delta;
    WebViewMargins expected;
  };
  const Case cases[] = {
      {1280, 720, 0.0f, 1.5f, {12, 70, 12, 12}},
      {1920, 1080, 0.0f, 1.0f, {19, 105, 19, 19}},
      {1920, 1080, 150.0f, 1.0f, {19, 105, 19, 169}},
      {1280, 720, 150.0f, 1.5f, {12, 70, 12, 112}},
      // Every part is cut, never rounded: 46.7 and 33.3 give 46 and 33.
      {800, 480, 75.0f, 2.25f, {8, 46, 8, 41}},
      {2560, 1440, 99.0f, 0.75f, {25, 140, 25, 157}},
      {99, 50, 0.0f, 1.0f, {0, 4, 0, 0}},
      // No canvas measured yet: no banner can be converted to pixels.
      {1280, 720, 150.0f, 0.0f, {12, 70, 12, 12}},
      // A screen too tall for the 70/720 product in int still gets its margin.
      {1000, 2000000000, 0.0f, 1.0f, {10, 194444444, 10, 10}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QUELMWebView::Margins(c.width, c.height, c.banner, c.delta), c.expected)
        << c.width << "x" << c.height << " banner " << c.banner << " delta " << c.delta;
  }
}

class QUELMSceneTest : public WebPageTest {
protected:
  // Gives null if the scene does not load or has no web view, so callers check the result first.
  // The frame it runs is the one that opens the page.
  engine::WebView* OpenScene() {
    if (!runtime_.scenes().LoadScene("QUELM")) return nullptr;
    Step();
    return engine::FindObjectOfType<engine::WebView>();
  }
};

TEST_F(QUELMSceneTest, TheFirstFrameShowsTheStorePageInsetFromTheEdges) {
  engine::Device::SetScreenSize(1280, 720);
  engine::WebView* view = OpenScene();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->margins(), (WebViewMargins{12, 70, 12, 12}));
  EXPECT_TRUE(view->visible());
  // Guards the comparisons below, which would also hold if both addresses were empty.
  ASSERT_FALSE(StorePage().empty());
  EXPECT_EQ(view->url(), StorePage());
  EXPECT_EQ(QUELMWebView::GetAppUrl(), StorePage());
  EXPECT_EQ(browser, std::vector<std::string>{StorePage()});
  Step(5);
  EXPECT_EQ(browser.size(), 1u) << "the page opens once, not every frame";
}

TEST_F(QUELMSceneTest, EveryMessageFromThePageIsLogged) {
  engine::WebView* view = OpenScene();
  ASSERT_NE(view, nullptr);
  view->ReceiveMessage("score=12");
  view->ReceiveMessage("");
  // An empty message is logged too, with nothing between the brackets, and it is the latest line.
  EXPECT_EQ(log_.Texts(engine::LogLevel::Info).back(), "CallFromJS[]");
  EXPECT_TRUE(log_.Contains("CallFromJS[score=12]"));
}

TEST_F(QUELMSceneTest, BackAndTheBackKeyReturnToTheMenuOnceHoweverOftenPressed) {
  enum Press { Button, Key };
  struct Case {
    const char* name;
    std::vector<Press> presses;
  };
  const Case cases[] = {{"Back button", {Button}}, {"back key", {Key}}, {"both, three times", {Button, Button, Key}}};
  for (const Case& c : cases) {
    ASSERT_NE(OpenScene(), nullptr);
    // Cleared after the scene has opened, so the language line counted below can only come from
    // the return to the menu.
    log_.Clear();
    // The presses follow each other with no frame between them, so the later ones arrive before
    // the menu has loaded.
    for (Press press : c.presses) {
      if (press == Key) {
        runtime_.System<engine::InputSystem>().PressKey("Escape");
        continue;
      }
      GameObject* back = GameObject::Find("Canvas/Back");
      ASSERT_NE(back, nullptr);
      back->GetComponent<engine::Button>()->onClick.Raise();
    }
    EXPECT_TRUE(StepUntilScene("Menu")) << c.name;
    // Gives a second load time to finish; it would start the menu again and log the language line
    // twice.
    Step(10);
    // Every start of the menu settles the language and says so.
    const std::vector<std::string> lines = log_.Texts(engine::LogLevel::Info);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[Languages] Language set to: English"), 1) << c.name;
  }
}

TEST_F(QUELMSceneTest, TheMenusWebsiteButtonLoadsThePageOnceWithoutWaitingForATouch) {
  ASSERT_TRUE(runtime_.scenes().LoadScene("Menu"));
  Step();
  GameObject* website = GameObject::Find("Menu/MainPanel/Box/Website");
  ASSERT_NE(website, nullptr);
  ASSERT_TRUE(website->activeInHierarchy());
  website->GetComponent<engine::Button>()->onClick.Raise();
  EXPECT_EQ(game::MainMenu::Instance()->state, game::MainMenu::State::Loading);
  website->GetComponent<engine::Button>()->onClick.Raise();  // an impatient second click
  ASSERT_TRUE(StepUntilScene("QUELM"));
  Step(10);
  // One entry shows both that the second click started nothing more and that the load did not wait
  // for a touch.
  EXPECT_EQ(browser, std::vector<std::string>{StorePage()});
}

TEST_F(QUELMSceneTest, WithoutAStorePageNothingOpensAndAWarningSaysWhy) {
  // Must come before the scene opens, as the address is read in the first frame. The view is still
  // shown, only without a page.
  game::AppInfo::Instance().AndroidAppUrl.clear();
  engine::WebView* view = OpenScene();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->visible());
  EXPECT_TRUE(browser.empty());
  EXPECT_TRUE(log_.Contains("[QUELM] no page to show: the application settings have no AndroidAppUrl"));
}

TEST_F(QUELMSceneTest, ReloadLeavesThePageAsItIs) {
  engine::WebView* view = OpenScene();
  ASSERT_NE(view, nullptr);
  GameObject::Find("Canvas")->GetComponent<QUELMWebView>()->reload();
  Step();
  // The page from the first frame is still the only one: reload() asks for no other and does not
  // hide the view.
  EXPECT_EQ(browser.size(), 1u);
  EXPECT_TRUE(view->visible());
}

}  // namespace
