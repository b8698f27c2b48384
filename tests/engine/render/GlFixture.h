#pragma once

// A real GL 3.3 context for render tests, made on SDL's offscreen driver
// (EGL on mesa), so the tests need no X server.

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/desktop/DisplaySettings.h"
#include "engine/desktop/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiRegistration.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace rendertest {

// Each channel of a read-back pixel within `tolerance` of the expected
// colour (0-255); `where` names the spot in the failure message.
inline void ExpectColor(const engine::Vector3& pixel, const engine::Vector3& expected, std::string_view where = {},
                        float tolerance = 12.0f) {
  EXPECT_NEAR(pixel.x, expected.x, tolerance) << where << ": " << pixel.x << "," << pixel.y << "," << pixel.z;
  EXPECT_NEAR(pixel.y, expected.y, tolerance) << where << ": " << pixel.x << "," << pixel.y << "," << pixel.z;
  EXPECT_NEAR(pixel.z, expected.z, tolerance) << where << ": " << pixel.x << "," << pixel.y << "," << pixel.z;
}

class GlRenderTest : public RenderRuntimeTest {
protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::RegisterUiComponents();
    engine::DisplaySettings display;
    display.width = kWidth;
    display.height = kHeight;
    std::string error;
    window_ = engine::Window::Open("render test", display, error);
    ASSERT_NE(window_, nullptr) << error;
    render_ = &runtime_.System<engine::RenderSystem>();
    ASSERT_TRUE(render_->Attach());
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    render_->SetOutputSize(w, h);
  }
  void TearDown() override {
    // The runtime's GL objects must go while the context lives.
    runtime_.scenes().CreateEmptyScene("Empty");
    runtime_.ReclaimDestroyed();
    if (render_ != nullptr) render_->Detach();
  }

  // One frame, then the pixel at (x, y) from the bottom-left.
  std::vector<std::uint8_t> Frame() {
    Step();
    return engine::ReadFramebuffer(kWidth, kHeight);
  }
  static engine::Vector3 Pixel(const std::vector<std::uint8_t>& rgb, int x, int yFromBottom) {
    const std::size_t i =
        (static_cast<std::size_t>(kHeight - 1 - yFromBottom) * kWidth + static_cast<std::size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }

  std::unique_ptr<engine::Window> window_;
  engine::RenderSystem* render_ = nullptr;
};

}  // namespace rendertest
