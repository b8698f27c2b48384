#include "game/progress/LevelCurve.h"

#include <cmath>

#include "engine/core/Math.h"

namespace game {

int LevelCurve(int a, int b, int c, int x, int z, int p) {
  const float power = std::pow(static_cast<float>(x + z), static_cast<float>(p));
  // b·x is an integer product in the designers' formula; widened so a large
  // curve saturates instead of overflowing.
  const auto bx = static_cast<long long>(b) * x;
  const float sum = power * static_cast<float>(a) + static_cast<float>(bx) + static_cast<float>(c);
  return engine::SaturatingInt(sum);
}

}  // namespace game
