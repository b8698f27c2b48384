#pragma once

#include <string_view>

namespace engine {

// Easing curves: each maps the time fraction 0..1 to a progress fraction
// that starts at 0 and ends exactly at 1 (elastic and back curves
// overshoot on the way).
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InBack, OutBack, OutElastic };

float Evaluate(Ease ease, float t);
// The curve a content file names ("Linear", "OutElastic" ...); false when
// the name is unknown.
bool ParseEase(std::string_view name, Ease& out);

}  // namespace engine
