/*
 * Resets the process-wide state that progress tests share, namely the store, the tables, the
 * localization and the resource root, so that no test depends on the one before it.
 */
#pragma once

// A fresh runtime, an empty memory store and program-start tables per test.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/platform/KeyValueStore.h"
#include "game/locale/XLocalization.h"
#include "game/progress/AchievementsManager.h"

namespace progresstest {

inline constexpr double kFrame = 1.0 / 60.0;

class ProgressTest : public ::testing::Test {
protected:
  ProgressTest() {
    engine::Log::SetEchoToStderr(false);
    engine::Resources::SetRoot(HEROCITY_CONTENT_DIR);
    engine::KeyValueStore::OpenInMemory();
    game::AchievementsManager::Unload();
    game::AchievementsManager::achXmlPath = "xml/ach";
    game::AchievementsManager::levelsXmlPath = "xml/levels";
    game::XLocalization::Reset();
    runtime_.scenes().CreateEmptyScene("Test");
  }
  // The events are static, so handlers left on them would outlive the test and the objects they
  // capture.
  ~ProgressTest() override {
    game::AchievementsManager::OnLevelUp.Clear();
    game::AchievementsManager::OnUnlock.Clear();
  }
  void Step(int frames = 1) { runtime_.RunFrames(frames, kFrame); }
  engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }

  // Declared before the runtime and therefore destroyed after it, so messages logged while the
  // runtime shuts down are still captured.
  engine::LogCapture log_;
  engine::Runtime runtime_;
};

}  // namespace progresstest
