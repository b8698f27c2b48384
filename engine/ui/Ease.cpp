/*
 * Computes easing curves from closed formulas and finds a curve by its exact, case-sensitive name.
 */
#include "engine/ui/Ease.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

float Evaluate(Ease ease, float t) {
  if (t <= 0.0f) return 0.0f;
  // Makes the end exact, which the elastic formula alone would miss: at t = 1 it gives about
  // 1.0005.
  if (t >= 1.0f) return 1.0f;
  constexpr float kBack = 1.70158f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InBack:
      // Dips below zero first: t = 0.5 gives 2.70158 * 0.125 - 1.70158 * 0.25, about -0.088.
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      // Time shifted to run from -1 to 0 mirrors InBack, so the value passes 1 before settling
      // there.
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::OutElastic: {
      // A decaying swing around the end value, three swings per tween.
      constexpr float kPeriod = 2.0f * std::numbers::pi_v<float> / 3.0f;
      return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * kPeriod) + 1.0f;
    }
  }
  return t;
}

bool ParseEase(std::string_view name, Ease& out) {
  static const std::pair<std::string_view, Ease> kNames[] = {
      {"Linear", Ease::Linear},         {"InQuad", Ease::InQuad}, {"OutQuad", Ease::OutQuad},
      {"InOutQuad", Ease::InOutQuad},   {"InBack", Ease::InBack}, {"OutBack", Ease::OutBack},
      {"OutElastic", Ease::OutElastic},
  };
  for (const auto& [known, ease] : kNames) {
    if (known == name) {
      out = ease;
      return true;
    }
  }
  // `out` keeps its earlier value, so a caller may preset a default.
  return false;
}

}  // namespace engine
