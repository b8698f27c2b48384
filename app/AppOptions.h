#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The command line of herocity.
struct AppOptions {
  bool help = false;
  bool headless = false;
  bool dev = false;
  std::string scene;  // empty: the first scene of the build list
  int frames = -1;    // -1: until quit
  std::uint64_t seed = 0;
  bool seedGiven = false;
  double frameTime = 1.0 / 60.0;   // headless frame length
  std::string dataDir;             // empty: HEROCITY_DATA_DIR, then the user's data folder
  std::vector<std::string> execs;  // console commands after the first frame
  std::string screenshot;          // window mode: write the last frame here
  std::string record;              // write the run's input here
  std::string replay;              // play the run recorded here instead of the devices
};

// Parses argv. On a bad option returns nullopt with `error` set.
std::optional<AppOptions> ParseOptions(int argc, char** argv, std::string& error);
const char* UsageText();

}  // namespace app
