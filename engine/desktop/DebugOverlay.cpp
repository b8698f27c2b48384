#include "engine/desktop/DebugOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cstdio>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/DeveloperMode.h"
#include "engine/render/RenderSystem.h"

namespace engine {

DebugOverlay::DebugOverlay(SDL_Window* window, void* glContext) : window_(window), glContext_(glContext) {}

DebugOverlay::~DebugOverlay() {
  if (!started_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void DebugOverlay::Toggle() {
  if (!started_) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the game
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window_, glContext_);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    started_ = true;
  }
  visible_ = !visible_;
  // Whatever ImGui still holds from before it was hidden (a key it saw go
  // down, characters not yet read) belongs to the game, not to the console.
  if (visible_) {
    ImGuiIO& io = ImGui::GetIO();
    io.ClearInputCharacters();
    io.ClearInputKeys();
    focusConsole_ = true;
  }
}

bool DebugOverlay::HandleEvent(const SDL_Event& event) {
  if (!started_) return false;
  const bool keyboard = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
  // Hidden, the overlay runs no ImGui frames: keys fed to it now would wait
  // in its queue and be typed into the console when it opens again.
  if (!visible_ && keyboard) return false;
  ImGui_ImplSDL2_ProcessEvent(&event);
  if (!visible_) return false;
  const ImGuiIO& io = ImGui::GetIO();
  const bool mouse =
      event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL;
  return (keyboard && io.WantCaptureKeyboard) || (mouse && io.WantCaptureMouse);
}

void DebugOverlay::Draw(double frameSeconds, const RenderSystem& render) {
  if (!started_ || !visible_) return;
  // Smoothed so the number can be read; the first frame seeds it.
  const float frameMs = static_cast<float>(frameSeconds * 1000.0);
  frameMsAverage_ = frameMsAverage_ > 0.0f ? frameMsAverage_ + (frameMs - frameMsAverage_) * 0.1f : frameMs;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(460, 420), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Debug (F10)")) {
    for (const std::string& line : ReadOut(render)) ImGui::TextUnformatted(line.c_str());
    bool dev = DeveloperMode::enabled();
    if (ImGui::Checkbox("developer mode", &dev)) DeveloperMode::Set(dev);
    ImGui::Separator();
    DrawConsole();
  }
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

std::vector<std::string> DebugOverlay::ReadOut(const RenderSystem& render) const {
  int objects = 0;
  ForEachSceneObject([&](GameObject&) { ++objects; });
  const RenderStats& s = render.stats();
  char line[160];
  std::vector<std::string> lines;
  std::snprintf(line, sizeof line, "frame %.2f ms (%.0f fps), render step %.2f ms", frameMsAverage_,
                frameMsAverage_ > 0.0f ? 1000.0f / frameMsAverage_ : 0.0f, render.lastRenderMilliseconds());
  lines.emplace_back(line);
  std::snprintf(line, sizeof line, "fixed steps this frame %d, time scale %.2f", render.fixedStepsThisFrame(),
                Time::timeScale());
  lines.emplace_back(line);
  std::snprintf(line, sizeof line, "draw calls %d, batches %d, instances %d", s.drawCalls, s.batches, s.instances);
  lines.emplace_back(line);
  std::snprintf(line, sizeof line, "particles %d, glyphs %d, cameras %d, objects %d", s.particles, s.glyphs, s.cameras,
                objects);
  lines.emplace_back(line);
  return lines;
}

void DebugOverlay::RunConsoleLine(const std::string& line) {
  if (line.empty()) return;
  history_.push_back("> " + line);
  history_.push_back(Console::Execute(line));
  // The history is for reading back a few screens, not a log.
  if (history_.size() > 400) history_.erase(history_.begin(), history_.begin() + 100);
  scrollToEnd_ = true;
}

void DebugOverlay::DrawConsole() {
  const float footer = ImGui::GetFrameHeightWithSpacing();
  ImGui::BeginChild("history", ImVec2(0, -footer), true);
  for (const std::string& line : history_) ImGui::TextUnformatted(line.c_str());
  if (scrollToEnd_) ImGui::SetScrollHereY(1.0f);
  scrollToEnd_ = false;
  ImGui::EndChild();
  ImGui::SetNextItemWidth(-1);
  // Opened, the console is ready for typing.
  if (focusConsole_) ImGui::SetKeyboardFocusHere();
  focusConsole_ = false;
  if (ImGui::InputText("##console", input_, sizeof(input_), ImGuiInputTextFlags_EnterReturnsTrue)) {
    RunConsoleLine(input_);
    input_[0] = '\0';
    ImGui::SetKeyboardFocusHere(-1);
  }
}

}  // namespace engine
