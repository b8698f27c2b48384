/*
 * Prepares the log, content root, component types and screen size before creating an empty scene,
 * then lets a test place cameras and advance the runtime in frames of one fixed length.
 */
#pragma once

// Fixtures of the render tests: a fresh runtime per test with the render
// components registered, and a camera helper.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"

namespace rendertest {

inline constexpr double kFrame = 1.0 / 60.0;

class RenderRuntimeTest : public ::testing::Test {
protected:
  // Members are constructed before this body runs, so the runtime already exists when the scene is
  // created.
  RenderRuntimeTest() {
    engine::Log::SetEchoToStderr(false);
    engine::Resources::SetRoot(HEROCITY_CONTENT_DIR);
    engine::RegisterRenderComponents();
    engine::Device::SetScreenSize(800, 600);
    runtime_.scenes().CreateEmptyScene("Test");
  }
  void Step(int frames = 1) { runtime_.RunFrames(frames, kFrame); }

  engine::Camera* MakeCamera(const engine::Vector3& position, const engine::Vector3& eulerDegrees,
                             const char* tag = "MainCamera") {
    engine::GameObject* go = engine::GameObject::Create("Camera");
    go->SetTag(tag);
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles(eulerDegrees);
    return go->AddComponent<engine::Camera>();
  }

  // Declared before the runtime, so it is built first and destroyed last, and is in place
  // throughout the runtime's life.
  engine::LogCapture log_;
  engine::Runtime runtime_;
};

}  // namespace rendertest
