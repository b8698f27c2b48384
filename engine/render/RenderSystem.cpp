/*
 * Owns the renderer and the UI renderer and draws a frame with them at the current output size.
 * Attach creates both and Detach releases them; without them OnRender does nothing and stats
 * reports zeros.
 */
#include "engine/render/RenderSystem.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

bool RenderSystem::Attach() {
  auto r = std::make_unique<Renderer>();
  // The members are set only after this succeeds, so a failed Attach changes nothing.
  if (!r->Initialise()) return false;
  ui_ = std::make_unique<UiRenderer>();
  ui_->Install(*r);
  renderer_ = std::move(r);
  return true;
}

void RenderSystem::Detach() {
  // The UI renderer goes first because Attach installed it on the renderer.
  ui_.reset();
  renderer_.reset();
}

void RenderSystem::SetOutputSize(int width, int height) {
  // Sizes of 0 or less become 1, which keeps width over height finite.
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  // Camera maths reads the screen size from Device.
  Device::SetScreenSize(width_, height_);
}

void RenderSystem::OnRender() {
  if (!renderer_) return;
  const auto start = std::chrono::steady_clock::now();
  renderer_->Render(width_, height_, renderScale_);
  // World canvases that face the camera turn to it when they are next laid out.
  if (UiSystem* ui = Runtime::Current().FindSystem<UiSystem>(); ui != nullptr && Camera::main() != nullptr) {
    ui->SetViewPoint(Camera::main()->transform().position());
  }
  lastRenderMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

const RenderStats& RenderSystem::stats() const {
  // Static, so the returned reference stays valid after the call.
  static const RenderStats kNone;
  return renderer_ ? renderer_->stats() : kNone;
}

}  // namespace engine
