/*
 * Runs the endless taxi route as a cycle of pick-up, ride, fare and pause. ActiveSubQuest moves to
 * the next entry and places a passenger, Update drives the stages through the shared TaxiRoute
 * steps, and a delivery sets isWaitNextCar, which suspends them until the delay is over.
 */
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "game/jobs/BaseQuest.h"
#include "game/jobs/TaxiRoute.h"
#include "game/locale/XLocalization.h"
#include "game/progress/AchievementsManager.h"
#include "game/ui/UINotification.h"
#include "game/world/CarEnterBtn.h"

namespace game {

void TaxiPermanently::Fields(engine::FieldVisitor& v) {
  TaxiRoute::Fields(v);
  v("money", money);
  v("delayNextCar", delayNextCar);
  v("idMessageComplite", idMessageComplite);
}

void TaxiPermanently::OnEnable() {
  CarEnterBtn* button = CarEnterBtn::inst();
  if (button == nullptr) return;  // the first frame with a car button begins the service
  carEnterBtn = button;
  Subscribe(*button);
  ActiveSubQuest();
}

void TaxiPermanently::ActiveSubQuest() {
  stageQuest = STAGE_QUEST::NONE;
  if (positions.empty()) return;
  NextDataPositions();  // past the last entry the route starts over at the first
  PlacePassenger();
}

void TaxiPermanently::Update() {
  // The car button may appear after OnEnable, so it is looked for until found.
  if (!carEnterBtn) {
    if (CarEnterBtn* button = CarEnterBtn::inst()) {
      carEnterBtn = button;
      Subscribe(*button);
      ActiveSubQuest();
    }
  }
  // With a delay of 5 s and frames of 0.5 s, the tenth frame places the next passenger.
  if (isWaitNextCar) {
    lastTimeWaitNextCar += engine::Time::deltaTime();
    if (lastTimeWaitNextCar >= delayNextCar) {
      lastTimeWaitNextCar = 0.0f;
      isWaitNextCar = false;
      ActiveSubQuest();
    }
    return;
  }
  if (indexPosition < 0 || positions.empty()) return;
  if (PassengerDead()) {
    indexPosition = 0;
    return;
  }
  // A passenger who boards now falls through to the checks below in the same frame.
  if (stageQuest != STAGE_QUEST::TAKE_PASSENGER && !WaitForPickUp(kPickUpDistance)) return;
  // Checked only during a ride: before boarding, having no car is normal.
  if (CarDestroyed()) {
    if (BaseQuest* quest = ParentQuest()) quest->Completed(false);
    return;
  }
  if (!ReachedDropOff()) return;
  GetOutPassenger();
  SetMarkers(false, false);
  PayTheFare();
  isWaitNextCar = true;
}

void TaxiPermanently::PayTheFare() {
  AchievementsManager::AddGold(money);
  if (!ShowProfileWindow) return;
  const std::string text = XLocalization::Get(idMessageComplite) + " " + std::to_string(money);
  UINotification::ShowNotification(
      nullptr, text, 3.0f, false,
      [] {
        // Tested again because the callback may have been cleared while the notice was showing.
        if (ShowProfileWindow) ShowProfileWindow();
      },
      UINotificationParameters::TopSmall());
}

}  // namespace game
