#pragma once

#include <cstdint>

namespace engine {

// The runtime's clock, one per Runtime. Read through the static accessors.
struct TimeState {
  double time = 0.0;          // scaled seconds since start
  double unscaledTime = 0.0;  // frame-time seconds since start, never scaled
  double fixedTime = 0.0;     // scaled time of the last fixed step
  double realtimeSinceStartup = 0.0;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
  double fixedAccumulator = 0.0;
};

class Time {
public:
  // Inside fixed steps this reads the fixed step, as movement rules assume.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float time();
  static float unscaledTime();
  static float fixedTime();
  static float realtimeSinceStartup();
  static float timeScale();
  // Clamped to [0, kMaxTimeScale]; 0 stops fixed steps and scaled timers.
  // The top keeps a frame at a bounded number of fixed steps: a frame of
  // 1/3 s at the top scale is 1667 of them, and a far larger scale would
  // keep the fixed-step loop from ever catching up.
  static void SetTimeScale(float scale);
  static constexpr float kMaxTimeScale = 100.0f;
  static std::int64_t frameCount();
  static bool inFixedTimeStep();
};

}  // namespace engine
