#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

struct Sound {
  std::string name;  // file name under content/sounds/, without ".wav"
  std::function<Buffer()> make;
};

// Every short effect the game plays.
std::vector<Sound> Effects();

}  // namespace soundgen
