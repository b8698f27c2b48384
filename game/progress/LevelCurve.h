#pragma once

namespace game {

// The curve behind the level table and the FUNCTION achievement steps:
// a·(x + z)^p + b·x + c in single precision, truncated toward zero (and
// saturated at the int range).
int LevelCurve(int a, int b, int c, int x, int z, int p);

}  // namespace game
