#include "app/WindowLoop.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/desktop/DebugOverlay.h"
#include "engine/desktop/DesktopUrl.h"
#include "engine/desktop/DisplaySettings.h"
#include "engine/desktop/FocusPause.h"
#include "engine/desktop/InputBindings.h"
#include "engine/desktop/InputDevices.h"
#include "engine/desktop/SettingsFile.h"
#include "engine/desktop/TextEntry.h"
#include "engine/desktop/Window.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiSystem.h"
#include "game/character/TouchControls.h"

namespace app {
namespace {

class Clock {
public:
  Clock() : frequency_(static_cast<double>(SDL_GetPerformanceFrequency())), last_(SDL_GetPerformanceCounter()) {}
  double Seconds() const { return static_cast<double>(SDL_GetPerformanceCounter() - last_) / frequency_; }
  double Lap() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double s = static_cast<double>(now - last_) / frequency_;
    last_ = now;
    return s;
  }

private:
  double frequency_;
  Uint64 last_;
};

bool IsFullscreenToggle(const SDL_Event& e) {
  if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
  return e.key.keysym.scancode == SDL_SCANCODE_F11 ||
         (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0);
}

}  // namespace

int RunWindowed(GameSession& session) {
  // The player's own settings files sit in the data folder beside the save.
  const std::filesystem::path userDir = session.DataDir() / "settings";
  engine::DisplaySettings display;
  engine::SettingsFile::Load("settings/display", userDir, display);
  display.Sanitise();
  engine::InputBindings bindings;
  engine::SettingsFile::Load("settings/input", userDir, bindings);
  display.FreePointerFromButtons(bindings);

  std::string error;
  std::unique_ptr<engine::Window> window = engine::Window::Open("herocity", display, error);
  if (!window) {
    std::fprintf(stderr, "herocity: %s; run with --headless to play without a window\n", error.c_str());
    return 1;
  }
  game::TouchControls::SetShownOnDesktop(display.touchControls);
  if (!session.Start(error)) {
    std::fprintf(stderr, "herocity: %s\n", error.c_str());
    return 1;
  }
  engine::Runtime& runtime = session.runtime();
  // No sound device leaves the game running silently (logged).
  engine::UseSdlAudioOutput(runtime.System<engine::AudioSystem>());
  engine::RenderSystem& render = runtime.System<engine::RenderSystem>();
  if (!render.Attach()) {
    std::fprintf(stderr, "herocity: the renderer cannot start (see the log); run with --headless\n");
    session.Shutdown();
    return 1;
  }
  render.SetRenderScale(display.renderScale);
  engine::InputSystem& input = runtime.System<engine::InputSystem>();
  bindings.ApplyTo(input);
  engine::InputDevices devices(bindings.stickDeadZone);
  engine::UiSystem& ui = runtime.System<engine::UiSystem>();
  engine::TextEntry textEntry;
  engine::FocusPause focus;
  engine::DebugOverlay overlay(window->sdl(), window->glContext());
  engine::Device::SetUrlOpener(engine::OpenUrlOnDesktop);

  int width = 0, height = 0;
  window->DrawableSize(width, height);
  render.SetOutputSize(width, height);
  const std::string& screenshot = session.options().screenshot;
  // A screenshot is of frame N of a run with fixed frame times, so the same
  // command gives the same picture however fast the machine draws.
  const bool fixedFrames = !screenshot.empty();
  const double minimumFrame = fixedFrames ? 0.0 : display.MinimumFrameSeconds();
  Clock clock;
  // The first frame has no measured time yet.
  double frameSeconds = fixedFrames ? session.options().frameTime : 1.0 / 60.0;
  int exitCode = 0;
  // A replay plays the recorded input: the devices and the overlay's console
  // would only make it differ. Nor does a recorded or replayed run pause
  // with the focus: the pause is not input, so a replay could not repeat it.
  const bool replaying = session.replaying();
  const bool pauseOnFocus = !replaying && session.options().record.empty();
  while (true) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) runtime.RequestQuit();
      if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !replaying) devices.ReleaseAll(input);
        if (!pauseOnFocus) continue;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          focus.FocusLost(runtime);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          focus.FocusGained(runtime);
        }
        continue;
      }
      if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F10) {
        overlay.Toggle();
        continue;
      }
      if (IsFullscreenToggle(e)) {
        window->ToggleFullscreen();
        continue;
      }
      if (replaying) continue;
      if (overlay.HandleEvent(e)) continue;
      if (textEntry.Handle(e, ui)) continue;
      devices.Handle(e, input, width, height);
    }
    window->DrawableSize(width, height);
    render.SetOutputSize(width, height);
    if (!replaying) devices.BeginFrame(input);

    session.Frame(frameSeconds);
    // After the frame: a click this frame may have focused or left a field.
    if (!replaying) textEntry.BeginFrame(ui);
    overlay.Draw(frameSeconds, render);
    const bool last = session.ShouldQuit();
    if (last && !screenshot.empty()) {
      if (engine::WriteScreenshot(screenshot, width, height, error)) {
        engine::Log::Info("screenshot written to " + screenshot);
      } else {
        std::fprintf(stderr, "herocity: screenshot: %s\n", error.c_str());
        exitCode = 1;
      }
    }
    window->SwapBuffers();
    if (last) break;
    // The cap sleeps away what is left of the frame; SDL_Delay's coarse
    // steps are fine at 30 and 60 frames per second.
    if (minimumFrame > 0.0) {
      const double left = minimumFrame - clock.Seconds();
      if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
    const double measured = clock.Lap();
    if (!fixedFrames) frameSeconds = measured;
  }
  session.Shutdown();  // the runtime's GL objects go while the context lives
  engine::Device::SetUrlOpener(nullptr);
  return exitCode != 0 ? exitCode : session.exitCode();
}

}  // namespace app
