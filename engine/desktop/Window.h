#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct DisplaySettings;

// The game's SDL window with an OpenGL 3.3 core context: resizable, with a
// desktop full-screen toggle.
class Window {
public:
  // Null, with `error` set to one line, when there is no display or no
  // OpenGL 3.3 context.
  static std::unique_ptr<Window> Open(const std::string& title, const DisplaySettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  // The size in pixels of what GL draws into.
  void DrawableSize(int& width, int& height) const;
  void SwapBuffers();
  SDL_Window* sdl() const { return window_; }
  void* glContext() const { return context_; }

private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
};

}  // namespace engine
