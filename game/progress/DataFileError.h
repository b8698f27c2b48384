#pragma once

#include <stdexcept>

namespace game {

// A data file that cannot be read as what the game asked for: malformed
// text, an unexpected root, an unparsable number. The message names the
// resource and what is wrong; the caller's load step ends there.
struct DataFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace game
