#include "engine/desktop/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/desktop/DisplaySettings.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <vector>
#endif

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer checks at exit, after SDL has unloaded the GL driver: the
// state the driver keeps in its globals then reads as leaked from an
// unnamed module, which no suppression can match. Under the sanitizer the
// libraries loaded so far stay loaded, so that state stays reachable and
// whatever the driver really leaks carries its module's name
// (tests/render/lsan.supp).
void KeepLoadedLibrariesResident() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
          static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
        }
        return 0;
      },
      &names);
  // dlopen may not run inside dl_iterate_phdr, hence the list.
  for (const std::string& name : names) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void KeepLoadedLibrariesResident() {}
#endif

bool DriverShowsNothing(const char* driver) {
  if (driver == nullptr) return true;
  const std::string name = driver;
  return name == "offscreen" || name == "dummy" || name == "evdev";
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, const DisplaySettings& settings, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display (") + SDL_GetError() + ")";
    return nullptr;
  }
  // With no display SDL falls back to drivers that show nothing; a player
  // would stare at a game running invisibly. Only a caller that asks for one
  // by name (render tests, screenshots in CI) gets it.
  if (DriverShowsNothing(SDL_GetCurrentVideoDriver()) && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    error = "no display (nothing to show a window on)";
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  std::unique_ptr<Window> w(new Window());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                settings.height, flags);
  if (w->window_ == nullptr) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  w->fullscreen_ = settings.fullscreen;
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (w->context_ == nullptr) {
    error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  KeepLoadedLibrariesResident();
  SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
  return w;
}

Window::~Window() {
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

void Window::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
