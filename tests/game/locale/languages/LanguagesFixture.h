#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "engine/platform/Device.h"
#include "engine/platform/KeyValueStore.h"
#include "game/locale/XLocalization.h"
#include "game/progress/AppInfo.h"
#include "tests/engine/core/TestSupport.h"

namespace languagestest {

// A fresh runtime and text table state, with the settings record read anew
// and the device speaking English unless a test says otherwise.
class LanguagesTest : public coretest::RuntimeTest {
protected:
  LanguagesTest() {
    engine::KeyValueStore::OpenInMemory();
    game::XLocalization::Reset();
    game::AppInfo::Reload();
    engine::Device::SetSystemLanguage("English");
  }
  ~LanguagesTest() override {
    game::XLocalization::Reset();
    game::AppInfo::Reload();
    engine::Resources::SetRoot(HEROCITY_CONTENT_DIR);
    if (!root_.empty()) std::filesystem::remove_all(root_);
  }

  // Points the resources at a private folder whose table is `table`.
  void UseTable(const std::string& table) {
    char dir[] = "/tmp/herocity-loc-XXXXXX";
    root_ = mkdtemp(dir);
    std::filesystem::create_directories(root_ / "localization");
    std::ofstream(root_ / "localization" / "loc.txt", std::ios::binary) << table;
    engine::Resources::SetRoot(root_);
  }

  std::filesystem::path root_;
};

}  // namespace languagestest
