/*
 * Adds an engine state to the vehicle controller and derives dashboard readings from it. Start and
 * kill calls move the state between off, starting and running, and FixedUpdate finishes a timed
 * start before the base class takes its step. The gear and rpm are computed on demand from the
 * present speed and drive nothing here.
 */
#include "engine/vehicles/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicles/VehicleBody.h"

namespace engine {
namespace {

// Moving backward faster than this shows the reverse gear, m/s.
constexpr float kReverseShowSpeed = 0.5f;
// After an upshift the engine drops to this share of its range, not idle.
constexpr float kShiftDropShare = 0.35f;

}  // namespace

void CarController::Fields(FieldVisitor& v) {
  VehicleController::Fields(v);
  v("canControl", canControl);
  v("sleepingRigid", sleepingRigid);
  v("engineRunningAtStart", engineRunningAtStart);
  v("engineStartTime", engineStartTime);
  v("gearCount", gearCount);
  v("idleRpm", idleRpm);
  v("maxRpm", maxRpm);
}

// Sets the state directly, so an engine already running at the start raises no started event.
void CarController::Awake() { engine_ = engineRunningAtStart ? EngineState::Running : EngineState::Off; }

void CarController::KillOrStartEngine() {
  if (engine_ == EngineState::Off) {
    StartEngine();
  } else {
    KillEngine();
  }
}

void CarController::StartEngine() {
  if (engine_ != EngineState::Off) return;
  engine_ = EngineState::Starting;
  startElapsed_ = 0.0f;
  // Written as a negation so that a NaN start time, like zero or less, starts the engine at once.
  if (!(engineStartTime > 0.0f)) {
    engine_ = EngineState::Running;
    onEngineStarted.Raise();
  }
}

// Cancelling a start raises the stopped event too, though no started event came before it.
void CarController::KillEngine() {
  if (engine_ == EngineState::Off) return;
  engine_ = EngineState::Off;
  onEngineStopped.Raise();
}

void CarController::FixedUpdate() {
  if (engine_ == EngineState::Starting) {
    startElapsed_ += Time::deltaTime();
    if (startElapsed_ >= engineStartTime) {
      engine_ = EngineState::Running;
      onEngineStarted.Raise();
    }
  }
  ApplySleeping();
  VehicleController::FixedUpdate();
}

// Acts only when the setting differs from what was last applied, so the kept thresholds are the
// body's own and not the zeros written here. Without a rigid body nothing is marked applied, and
// the change waits for one.
void CarController::ApplySleeping() {
  Rigidbody* rb = GetComponent<Rigidbody>();
  if (rb == nullptr) return;
  if (sleepingRigid != sleepingApplied_) {
    if (!sleepingRigid) {
      // Never below a zero threshold, so never asleep.
      keptLinearThreshold_ = rb->sleepLinearThreshold();
      keptAngularThreshold_ = rb->sleepAngularThreshold();
      rb->SetSleepThresholds(0.0f, 0.0f);
      rb->WakeUp();
    } else {
      rb->SetSleepThresholds(keptLinearThreshold_, keptAngularThreshold_);
    }
    sleepingApplied_ = sleepingRigid;
  }
}

int CarController::gear() const {
  if (engine_ != EngineState::Running) return 0;
  const float v = speed();
  if (v < -kReverseShowSpeed) return -1;
  const int gears = std::max(1, gearCount);
  // Gears split the top speed evenly: at 90 km/h and 5 gears a band is 5 m/s, so 12 m/s gives 1 +
  // 2 = third gear.
  const float band = std::max(topSpeed / 3.6f, 0.1f) / static_cast<float>(gears);
  return std::clamp(1 + static_cast<int>(std::max(v, 0.0f) / band), 1, gears);
}

float CarController::rpm() const {
  if (engine_ == EngineState::Off) return 0.0f;
  if (engine_ == EngineState::Starting) {
    return idleRpm * std::clamp(startElapsed_ / std::max(engineStartTime, 1e-3f), 0.0f, 1.0f);
  }
  const int g = gear();
  const float v = std::abs(speed());
  float share = 0.0f;
  if (g < 0) {
    share = v / std::max(reverseTopSpeed / 3.6f, 0.1f);
  } else {
    const float band = std::max(topSpeed / 3.6f, 0.1f) / static_cast<float>(std::max(1, gearCount));
    // The part of the gear's band already used: 12 m/s in third with 5 m/s bands gives 0.4, so a
    // share of 0.35 + 0.65 * 0.4 = 0.61 and, with the default range, about 4277 rpm.
    const float inGear = std::clamp(v / band - static_cast<float>(g - 1), 0.0f, 1.0f);
    share = g == 1 ? inGear : kShiftDropShare + (1.0f - kShiftDropShare) * inGear;
  }
  return idleRpm + (maxRpm - idleRpm) * std::clamp(share, 0.0f, 1.0f);
}

}  // namespace engine
