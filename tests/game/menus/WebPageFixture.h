#pragma once

#include <string>
#include <vector>

#include "app/Modules.h"
#include "engine/platform/Device.h"
#include "engine/platform/KeyValueStore.h"
#include "game/locale/languages/Languages.h"
#include "game/progress/AppInfo.h"
#include "game/ui/UIManager.h"
#include "tests/engine/core/TestSupport.h"

namespace webpagetest {

// Every address the game hands to the desktop's browser, in order; no test
// starts a real browser.
inline std::vector<std::string> browser;
inline void RecordInBrowser(const std::string& url) { browser.push_back(url); }

class WebPageTest : public coretest::RuntimeTest {
protected:
  WebPageTest() {
    app::RegisterModules();
    engine::KeyValueStore::OpenInMemory();
    game::UIManager::Reset();
    game::AppInfo::Reload();
    game::Languages::Set("English");
    browser.clear();
    engine::Device::SetUrlOpener(RecordInBrowser);
  }
  ~WebPageTest() override {
    engine::Device::SetUrlOpener(nullptr);
    engine::Device::SetScreenSize(1920, 1080);
    game::Languages::Set("English");
    game::UIManager::Reset();
  }
  // Background loads finish within a few frames of a small scene.
  bool StepUntilScene(const std::string& name) {
    for (int i = 0; i < 200 && runtime_.scenes().activeScene().name() != name; ++i) Step();
    return runtime_.scenes().activeScene().name() == name;
  }
  static const std::string& StorePage() { return game::AppInfo::Instance().AndroidAppUrl; }
};

}  // namespace webpagetest
