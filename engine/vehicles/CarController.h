#pragma once

#include "engine/core/Event.h"
#include "engine/vehicles/VehicleController.h"

namespace engine {

// The car-physics package's controller: an engine that is started with a
// short start sequence and can be switched off, a lock against control
// (parked cars wait for the player), whether the body may sleep, and the
// gear and engine speed a dashboard shows.
class CarController final : public VehicleController {
public:
  enum class EngineState { Off, Starting, Running };

  bool canControl = true;
  // Whether the car's rigid body may fall asleep (the player's car may not).
  bool sleepingRigid = true;
  bool engineRunningAtStart = true;
  float engineStartTime = 1.0f;  // seconds the start sequence takes
  int gearCount = 5;
  float idleRpm = 800.0f;
  float maxRpm = 6500.0f;

  Event<> onEngineStarted;
  Event<> onEngineStopped;

  // Stops a running (or starting) engine, else starts it.
  void KillOrStartEngine();
  // Begins the start sequence; the engine runs once it is over.
  void StartEngine();
  void KillEngine();
  EngineState engineState() const { return engine_; }
  bool engineRunning() const override { return engine_ == EngineState::Running; }
  bool engineStarting() const { return engine_ == EngineState::Starting; }

  // -1 reverse, 0 neutral (engine off), 1..gearCount.
  int gear() const;
  float rpm() const;

  bool acceptsPlayerInput() const override { return canControl && !AIController; }

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;

protected:
  bool acceptsInput() const override { return canControl; }

private:
  void ApplySleeping();

  EngineState engine_ = EngineState::Off;
  float startElapsed_ = 0.0f;
  bool sleepingApplied_ = true;
  float keptLinearThreshold_ = 0.0f;
  float keptAngularThreshold_ = 0.0f;
};

}  // namespace engine
