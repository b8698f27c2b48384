/*
 * Reads the current Runtime's clock for callers, choosing between frame and fixed-step values for
 * the delta and the time.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {
namespace {
const TimeState& T() { return Runtime::Current().time(); }
}  // namespace

float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
// The clock keeps seconds as doubles and narrows them on reading, so the running sums do not lose
// precision as they grow.
float Time::time() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtimeSinceStartup); }
float Time::timeScale() { return T().timeScale; }
// A scale of -2 is stored as 0, and 250 as 100.
void Time::SetTimeScale(float scale) {
  // NaN reads as 0, like any other value below the range.
  Runtime::Current().time().timeScale = scale > 0.0f ? std::min(scale, kMaxTimeScale) : 0.0f;
}
std::int64_t Time::frameCount() { return T().frameCount; }
bool Time::inFixedTimeStep() { return T().inFixedStep; }

}  // namespace engine
