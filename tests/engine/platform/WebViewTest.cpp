/*
 * Checks when a WebView hands its address to the device's browser, and that margins and page
 * messages pass through it. The fixture installs a recorder as the device's URL opener before it
 * creates a view, so each opening lands in one shared list that the tests compare with what they
 * expect. The destructor takes the recorder out again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/WebView.h"
#include "tests/engine/core/TestSupport.h"

namespace {

using engine::Device;
using engine::WebView;

// Shared by the recorder, the fixture and the test bodies, so it has to be emptied before each
// use, or addresses from an earlier test or case would be counted again.
std::vector<std::string> browser;
void RecordInBrowser(const std::string& url) { browser.push_back(url); }

// Stands in for the desktop's browser, so no test ever starts a real one.
class WebViewTest : public coretest::RuntimeTest {
protected:
  WebViewTest() {
    browser.clear();
    Device::SetUrlOpener(RecordInBrowser);
    view_ = engine::GameObject::Create("Page")->AddComponent<WebView>();
  }
  ~WebViewTest() override { Device::SetUrlOpener(nullptr); }

  WebView* view_;
};

TEST_F(WebViewTest, TheBrowserOpensOnceTheViewIsShownWithAnAddress) {
  struct Step {
    enum { Load, Show, Hide } what;
    std::string url;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> opened;
  };
  const std::string page = "https://example.org/game";
  const std::string other = "https://example.org/news";
  // An opening needs both an address and a visible view, in either order. Repeating a state opens
  // nothing new, but hiding and showing again does: Load, Show, Hide, Show gives {page, page}.
  const Case cases[] = {
      {"address, then shown", {{Step::Load, page}, {Step::Show, ""}}, {page}},
      {"shown, then address", {{Step::Show, ""}, {Step::Load, page}}, {page}},
      {"never shown", {{Step::Load, page}}, {}},
      {"shown without an address", {{Step::Show, ""}, {Step::Show, ""}}, {}},
      {"shown twice, same page loaded again",
       {{Step::Load, page}, {Step::Show, ""}, {Step::Show, ""}, {Step::Load, page}},
       {page}},
      {"hidden before the address", {{Step::Show, ""}, {Step::Hide, ""}, {Step::Load, page}}, {}},
      {"hidden and shown again",
       {{Step::Load, page}, {Step::Show, ""}, {Step::Hide, ""}, {Step::Show, ""}},
       {page, page}},
      {"another page while shown", {{Step::Load, page}, {Step::Show, ""}, {Step::Load, other}}, {page, other}},
  };
  for (const Case& c : cases) {
    browser.clear();
    // A new view for each case, so neither the address nor the visibility of the previous case
    // carries over.
    WebView* view = engine::GameObject::Create(c.name)->AddComponent<WebView>();
    for (const Step& step : c.steps) {
      if (step.what == Step::Load) view->LoadURL(step.url);
      if (step.what == Step::Show) view->SetVisible(true);
      if (step.what == Step::Hide) view->SetVisible(false);
    }
    EXPECT_EQ(browser, c.opened) << c.name;
  }
}

TEST_F(WebViewTest, TheOpeningGoesThroughTheDevicesRecord) {
  // The record may already hold openings from earlier tests, so the test measures growth by one
  // and not an absolute size.
  const std::size_t before = Device::openedUrls().size();
  view_->LoadURL("https://example.org/game");
  view_->SetVisible(true);
  ASSERT_EQ(Device::openedUrls().size(), before + 1);
  EXPECT_EQ(Device::openedUrls().back(), "https://example.org/game");
}

TEST_F(WebViewTest, TheMarginsAreKeptAndThePagesMessagesReachTheHandler) {
  view_->SetMargins({12, 70, 12, 40});
  EXPECT_EQ(view_->margins(), (engine::WebViewMargins{12, 70, 12, 40}));

  view_->ReceiveMessage("before any handler");  // nobody listens yet: nothing happens
  std::vector<std::string> messages;
  view_->Init([&](const std::string& message) { messages.push_back(message); });
  view_->ReceiveMessage("ready");
  view_->ReceiveMessage("");
  // The message sent before Init is not kept for later delivery, while an empty message still
  // reaches the handler.
  EXPECT_EQ(messages, (std::vector<std::string>{"ready", ""}));
}

}  // namespace
