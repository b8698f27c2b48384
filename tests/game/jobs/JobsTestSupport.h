#pragma once

// A fresh runtime with every module registered, an in-memory store, a
// fixed seed and the run-long quest statics back at their start.

#include <string>

#include "app/Modules.h"
#include "engine/core/Console.h"
#include "engine/core/Random.h"
#include "engine/platform/KeyValueStore.h"
#include "game/jobs/JobsGenerator.h"
#include "game/jobs/RuxQuestSystem.h"
#include "game/progress/AchievementsManager.h"
#include "tests/engine/core/TestSupport.h"

namespace jobstest {

inline constexpr double kFrame = 1.0 / 50.0;

class JobsTest : public coretest::RuntimeTest {
protected:
  JobsTest() {
    app::RegisterModules();
    engine::KeyValueStore::OpenInMemory();
    game::AchievementsManager::Unload();
    game::RuxQuestSystem::ResetStatics();
    game::JobsGenerator::rating = 0;
    engine::Random::Seed(7);
  }
  ~JobsTest() override {
    game::RuxQuestSystem::ResetStatics();
    game::AchievementsManager::OnLevelUp.Clear();
    game::AchievementsManager::OnUnlock.Clear();
  }
  static engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  static std::string Run(const std::string& line) { return engine::Console::Execute(line); }
};

}  // namespace jobstest
