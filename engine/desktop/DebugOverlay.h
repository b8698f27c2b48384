#pragma once

#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace engine {

class RenderSystem;

// The developer's window over the game (Dear ImGui), toggled by F10: frame
// time, fixed steps, draw calls, objects, developer mode, and the console
// (lines run through Console::Execute). Starts ImGui on first show, so a
// run that never opens it never pays for it.
class DebugOverlay {
public:
  DebugOverlay(SDL_Window* window, void* glContext);
  ~DebugOverlay();
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  void Toggle();
  bool visible() const { return visible_; }
  // True when the overlay took the event (typing into the console), so the
  // game must not see it.
  bool HandleEvent(const SDL_Event& event);
  // Draws over the finished frame; frameSeconds is the real frame time.
  void Draw(double frameSeconds, const RenderSystem& render);

  // What the read-out shows for the last frame, one line each: frame time,
  // fixed steps, draw calls, what was drawn and how many objects exist.
  std::vector<std::string> ReadOut(const RenderSystem& render) const;
  // Runs a console line; the line and its answer join the history.
  void RunConsoleLine(const std::string& line);
  const std::vector<std::string>& history() const { return history_; }
  // The console line being typed.
  const char* consoleInput() const { return input_; }

private:
  void DrawConsole();
  SDL_Window* window_;
  void* glContext_;
  bool started_ = false;
  bool visible_ = false;
  char input_[256] = {};
  std::vector<std::string> history_;
  bool scrollToEnd_ = false;
  bool focusConsole_ = false;
  float frameMsAverage_ = 0.0f;
};

}  // namespace engine
