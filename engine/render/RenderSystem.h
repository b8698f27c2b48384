#pragma once

#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/render/RenderStats.h"

namespace engine {

class Renderer;
class UiRenderer;

// Draws each frame in the frame's render step. Only the window creates it,
// once its GL context is current; the headless loop never does, so nothing
// there touches GL.
class RenderSystem final : public EngineSystem {
public:
  RenderSystem();
  ~RenderSystem() override;
  int Order() const override { return 1000; }

  // Needs a current GL 3.3 context; false when the renderer cannot start.
  bool Attach();
  // Lets go of every GL object while the context still lives (the window
  // closes before the runtime that owns this system goes).
  void Detach();
  void SetOutputSize(int width, int height);
  void SetRenderScale(float scale) { renderScale_ = scale; }
  void OnFrameStart() override { fixedStepsCounting_ = 0; }
  void OnFixedStep(float /*dt*/) override { ++fixedStepsCounting_; }
  void OnRender() override;
  // Fixed steps the current (or last) frame ran.
  int fixedStepsThisFrame() const { return fixedStepsCounting_; }

  Renderer* renderer() { return renderer_.get(); }
  const RenderStats& stats() const;
  // How long the last render step took on the main thread, in milliseconds
  // of wall time (with a software driver this includes waiting for it).
  double lastRenderMilliseconds() const { return lastRenderMs_; }

private:
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<UiRenderer> ui_;
  int width_ = 1280, height_ = 720;
  float renderScale_ = 1.0f;
  double lastRenderMs_ = 0.0;
  int fixedStepsCounting_ = 0;
};

}  // namespace engine
