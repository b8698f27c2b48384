/*
 * Registers the built-in console commands, which inspect the loaded scenes, advance or scale time,
 * report memory and request a quit. The handlers are small lambdas that check their arguments, act
 * on the current Runtime or Time and return the result text. They report bad input by throwing
 * ConsoleError, which Console::Run turns into the error line. RegisterCoreCommands must run before
 * these commands can be used.
 */
#include "engine/core/CoreCommands.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Fixed to three decimals, so 0.0166667 prints as 0.017.
std::string Number(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

// Gives "[]" when no live component is left; WriteTree compares against exactly that text to leave
// the list out.
std::string ComponentList(const GameObject& go) {
  std::string out;
  for (const auto& c : go.components()) {
    if (c->IsDestroyed()) continue;
    if (!out.empty()) out += ", ";
    out += std::string(c->TypeName());
    if (!c->enabled()) out += " (disabled)";
  }
  return "[" + out + "]";
}

// Each entry starts with its own line break, so the caller writes a heading first. Roots come in
// at depth 1, which is two spaces, and their children at depth 2, which is four.
void WriteTree(const Transform& t, int depth, std::ostringstream& out) {
  const GameObject& go = t.gameObject();
  out << '\n' << std::string(static_cast<std::size_t>(depth) * 2, ' ') << go.name();
  if (!go.activeSelf()) out << " (inactive)";
  const std::string components = ComponentList(go);
  if (components != "[]") out << ' ' << components;
  for (const Transform* child : t.children()) WriteTree(*child, depth + 1, out);
}

// The kernel's count of the process's resident pages: a long run can watch
// its memory from the console alone, the sanitizer build included.
std::string ResidentMemory() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) throw ConsoleError("resident memory is not available (no /proc/self/statm)");
  unsigned long long sizePages = 0;
  unsigned long long residentPages = 0;
  // The second number is the one wanted; the first is read only to get past it. Both count pages,
  // so 2560 pages of 4096 bytes give 10240 KiB.
  const int read = std::fscanf(statm, "%llu %llu", &sizePages, &residentPages);
  // Closed before the result is checked, so the throw below does not leak the file.
  std::fclose(statm);
  if (read != 2) throw ConsoleError("/proc/self/statm could not be read");
  const auto pageBytes = static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
  return "rss " + std::to_string(residentPages * pageBytes / 1024) + " KiB";
}

}  // namespace

void RegisterCoreCommands() {
  Console::Register("help", "", [](const ConsoleArgs&) {
    std::string out = "commands:";
    for (const std::string& line : Console::Usage()) out += "\n  " + line;
    return out;
  });
  Console::Register("step", "N", [](const ConsoleArgs& a) {
    a.Expect(1, "step N");
    const int n = a.Int(0, "N");
    if (n < 0) throw ConsoleError("N must not be negative");
    Runtime& rt = Runtime::Current();
    // A script's step ends in reasonable time: at most a day of game time.
    constexpr double kSecondsPerDay = 24.0 * 60.0 * 60.0;
    // At 0.5 s a frame the limit is 86400 / 0.5 = 172800 frames. The cap at the largest int
    // matters for very short frames, where a day would hold more frames than `n` can count.
    const double maxFrames =
        std::min(std::floor(kSecondsPerDay / rt.frameSeconds()), static_cast<double>(std::numeric_limits<int>::max()));
    // Checked before a frame runs, so a refused step leaves the game where it was.
    if (n > maxFrames) {
      throw ConsoleError("N must be at most " + std::to_string(static_cast<long long>(maxFrames)) +
                         " (a day of game time at " + Number(rt.frameSeconds()) + " s a frame), not " +
                         std::to_string(n));
    }
    rt.RunFrames(n, rt.frameSeconds());
    return "stepped " + std::to_string(n) + " frames to frame " + std::to_string(Time::frameCount());
  });
  // The return type is spelled out because the branches return a literal and a string, which a
  // lambda cannot deduce together.
  Console::Register("find", "NAME", [](const ConsoleArgs& a) -> std::string {
    if (a.rest.empty()) throw ConsoleError("usage: find NAME");
    // Uses the raw text instead of the first word, so names with blanks can be found.
    GameObject* go = GameObject::Find(a.rest);
    if (!go) return "none";
    return go->Path() + " " + ComponentList(*go);
  });
  Console::Register("tree", "", [](const ConsoleArgs&) {
    std::ostringstream out;
    Runtime::Current().scenes().ForEachLoadedScene([&](Scene& scene) {
      // An empty scene is left out unless it is the active one.
      if (scene.roots().empty() && &scene != &Runtime::Current().scenes().activeScene()) return;
      // tellp() is 0 until something is written, so the break comes only between scenes.
      out << (out.tellp() > 0 ? "\n" : "") << "scene " << scene.name();
      for (const Transform* root : scene.roots()) WriteTree(*root, 1, out);
    });
    return out.str();
  });
  Console::Register("time", "", [](const ConsoleArgs&) {
    return "time " + Number(Time::time()) + " frame " + std::to_string(Time::frameCount()) + " timescale " +
           Number(Time::timeScale());
  });
  Console::Register("timescale", "V", [](const ConsoleArgs& a) {
    a.Expect(1, "timescale V");
    const float v = a.Float(0, "V");
    // Zero is allowed. Float has already refused NaN, which would pass both comparisons.
    if (v < 0.0f || v > Time::kMaxTimeScale) {
      throw ConsoleError("V must be between 0 and " + std::to_string(static_cast<int>(Time::kMaxTimeScale)) +
                         ", not '" + a.Word(0, "V") + "'");
    }
    Time::SetTimeScale(v);
    // Reads the scale back from Time, so the reply shows the value now in force.
    return "timescale " + Number(Time::timeScale());
  });
  Console::Register("quit", "", [](const ConsoleArgs&) {
    Runtime::Current().RequestQuit();
    return std::string("quitting");
  });
  Console::Register("mem", "", [](const ConsoleArgs&) { return ResidentMemory(); });
}

}  // namespace engine
