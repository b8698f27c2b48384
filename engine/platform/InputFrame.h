#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Input.h"

namespace engine {

// Everything the game can read from Input in one frame, as latched: what a
// recording keeps per frame and a replay puts back. Names are sorted so two
// equal frames compare and print equal.
struct InputFrame {
  std::vector<std::string> keys;     // held
  std::vector<std::string> buttons;  // held
  std::array<bool, 3> pointer{};     // held
  Vector2 pointerPosition{0.0f};
  std::vector<std::pair<std::string, float>> axes;
  std::vector<Touch> touches;
  Vector3 acceleration{0.0f, -1.0f, 0.0f};

  bool operator==(const InputFrame& other) const;
};

bool operator==(const Touch& a, const Touch& b);

}  // namespace engine
