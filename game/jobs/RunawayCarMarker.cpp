/*
 * Watches the car's AI each frame and pays out once, when it goes from driving to not driving.
 */
#include "game/jobs/RunawayCarMarker.h"

#include "engine/vehicles/SimpleCarAIDriver.h"
#include "engine/vehicles/VehicleController.h"
#include "game/jobs/JobsGenerator.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/CharParameters.h"

namespace game {

bool RunawayCarMarker::IsDriven() const {
  const auto* driver = GetComponent<engine::SimpleCarAIDriver>();
  const auto* controller = GetComponent<engine::VehicleController>();
  return driver != nullptr && driver->enabled() && controller != nullptr && controller->AIController;
}

void RunawayCarMarker::Update() {
  if (stopped_) return;
  if (IsDriven()) {
    // Needed because the AI may still be off in the first frames; without it an unlaunched car
    // would count as stopped.
    seenDriving_ = true;
    return;
  }
  if (seenDriving_) Stopped();
}

void RunawayCarMarker::Stopped() {
  // The car stays for 10 s, so this keeps later frames from paying again.
  stopped_ = true;
  engine::Destroy(&gameObject(), kRemovalDelay);
  // Another job may have become current; only this car's own job is completed.
  if (JobsGenerator* generator = JobsGenerator::inst(); generator != nullptr && generator->curJob == &gameObject())
    generator->Complete();
  if (CharParameters* player = CharParameters::inst()) player->AddExp(kStopExperience);
  for (const char* id : {"8", "9", "10"}) AchievementsManager::AddProgress(id, 1);
}

}  // namespace game
