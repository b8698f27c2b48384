#pragma once

// Shared fixtures of the core tests: a fresh runtime per test, quiet logs,
// and a component that records its callbacks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

namespace coretest {

inline constexpr double kFrame = 1.0 / 60.0;

class RuntimeTest : public ::testing::Test {
protected:
  RuntimeTest() {
    engine::Log::SetEchoToStderr(false);
    engine::Resources::SetRoot(HEROCITY_CONTENT_DIR);
    runtime_.scenes().CreateEmptyScene("Test");
  }
  void Step(int frames = 1, double dt = kFrame) { runtime_.RunFrames(frames, dt); }

  engine::LogCapture log_;
  // Outlives the runtime, whose shutdown still raises OnDestroy.
  std::vector<std::string> journal_;
  engine::Runtime runtime_;
};

// Appends "<name>.<Callback>" to a shared journal.
class Recorder : public engine::Component {
public:
  Recorder() = default;
  Recorder(std::vector<std::string>* j, std::string l) : journal(j), label(std::move(l)) {}
  std::vector<std::string>* journal = nullptr;
  std::string label;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

private:
  void Note(const char* what) {
    if (journal) journal->push_back(label + "." + what);
  }
};

}  // namespace coretest
