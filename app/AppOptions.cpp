/*
 * Turns the command line into a filled AppOptions, or into a one-line error. ParseOptions walks
 * the arguments once, left to right, and stops at the first bad one. Rules between options are
 * checked after the walk, so their order on the command line does not matter there. main prints
 * UsageText for --help and below an error.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace app {
namespace {

// from_chars takes no leading space or plus sign. Empty text and a value too large for T both come
// back as an error code, with out unchanged.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // An error code alone is not enough: for "12x" from_chars reads 12 and stops at the x, so end
  // falls short and the text is refused.
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* UsageText() {
  return "usage: herocity [options]\n"
         "  --help             show this text\n"
         "  --headless         run without a window or sound, at a fixed frame time\n"
         "  --scene NAME       start in scene NAME (default: the first of the build list)\n"
         "  --frames N         quit after N frames\n"
         "  --seed N           seed the game's random generator\n"
         "  --frame-time S     frame length in seconds of headless runs and screenshots\n"
         "                     (default 1/60)\n"
         "  --data-dir DIR     where the save store lives (also HEROCITY_DATA_DIR)\n"
         "  --dev              developer mode (debug keys and shortcuts)\n"
         "  --exec \"COMMAND\"   run a console command after the first frame (repeatable);\n"
         "                     the exit status is 1 when any of them failed\n"
         "  --screenshot FILE  window mode: write the last frame as a PNG\n"
         "  --record FILE      write the run (seed, content version, every frame's input and\n"
         "                     console command, and a checksum per second) to FILE\n"
         "  --replay FILE      play a recorded run back, headless or in the window, ignoring the\n"
         "                     devices; tells where it first differs from the recording\n";
}

std::optional<AppOptions> ParseOptions(int argc, char** argv, std::string& error) {
  AppOptions o;
  // The default frame time is also a valid value to ask for, so only a flag can tell whether the
  // option was there.
  bool frameTimeGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the argument after the option and moves the loop's i past it, so it is not read as an
    // option itself: "--scene --dev" names the scene "--dev" and leaves developer mode off. At the
    // end of argv it sets error, and the caller only has to return.
    auto value = [&](std::string_view name) -> std::optional<std::string_view> {
      if (i + 1 >= argc) {
        error = std::string(name) + " needs a value";
        return std::nullopt;
      }
      return std::string_view(argv[++i]);
    };
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on, so a bad option after --help still makes the whole call fail.
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--dev") {
      o.dev = true;
    } else if (arg == "--scene") {
      const auto v = value(arg);
      if (!v) return std::nullopt;
      o.scene = std::string(*v);
    } else if (arg == "--frames") {
      const auto v = value(arg);
      if (!v) return std::nullopt;
      // "-1" parses as an int but is refused, which keeps -1 free to mean "until quit".
      if (!ParseNumber(*v, o.frames) || o.frames < 0) {
        error = "--frames needs a whole number of frames, not '" + std::string(*v) + "'";
        return std::nullopt;
      }
    } else if (arg == "--seed") {
      const auto v = value(arg);
      if (!v) return std::nullopt;
      // seed is unsigned, and from_chars accepts a minus sign only for signed types, so "-1" fails
      // in the parse itself.
      if (!ParseNumber(*v, o.seed)) {
        error = "--seed needs a non-negative integer, not '" + std::string(*v) + "'";
        return std::nullopt;
      }
      o.seedGiven = true;
    } else if (arg == "--frame-time") {
      const auto v = value(arg);
      if (!v) return std::nullopt;
      frameTimeGiven = true;
      // from_chars also reads "inf" and "nan". NaN would pass both range tests, since every
      // comparison with it is false, so isfinite has to catch it. 1 is allowed, 0 is not.
      if (!ParseNumber(*v, o.frameTime) || !std::isfinite(o.frameTime) || o.frameTime <= 0.0 || o.frameTime > 1.0) {
        error = "--frame-time needs seconds between 0 and 1, not '" + std::string(*v) + "'";
        return std::nullopt;
      }
    } else if (arg == "--data-dir") {
      const auto v = value(arg);
      if (!v) return std::nullopt;
      o.dataDir = std::string(*v);
    } else if (arg == "--exec") {
      const auto v = value(arg);
      if (!v) return std::nullopt;
      o.execs.emplace_back(*v);
    } else if (arg == "--record" || arg == "--replay") {
      const auto v = value(arg);
      if (!v) return std::nullopt;
      (arg == "--record" ? o.record : o.replay) = std::string(*v);
    } else if (arg == "--screenshot") {
      const auto v = value(arg);
      if (!v) return std::nullopt;
      o.screenshot = std::string(*v);
    } else {
      error = "unknown option '" + std::string(arg) + "'";
      return std::nullopt;
    }
  }
  // Nothing is drawn headless: the run would end "successfully" without a picture.
  if (o.headless && !o.screenshot.empty()) {
    error = "--screenshot needs the window; drop --headless";
    return std::nullopt;
  }
  if (!o.replay.empty() && !o.record.empty()) {
    error = "--record and --replay cannot be used together";
    return std::nullopt;
  }
  if (!o.replay.empty()) {
    // The recording decides these; a different value would only make the
    // replay differ from what was recorded.
    const char* decided = o.seedGiven        ? "--seed"
                          : !o.scene.empty() ? "--scene"
                          : !o.execs.empty() ? "--exec"
                          : o.frames >= 0    ? "--frames"
                          : o.dev            ? "--dev"
                          : frameTimeGiven   ? "--frame-time"
                                             : nullptr;
    // One clash is named at a time, in the order of the chain above: --seed 7 --dev with --replay
    // reports --seed.
    if (decided) {
      error = std::string(decided) + " cannot be used with --replay: the recording decides it";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
