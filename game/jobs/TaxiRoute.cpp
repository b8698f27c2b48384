/*
 * Implements the shared route steps and the quest's one-pass taxi job. NextDataPositions selects
 * an entry, PlacePassenger fills the passenger and car references for it, WaitForPickUp runs until
 * boarding, and ReachedDropOff runs during the ride. The car button's events change the same car
 * references and stageQuest between updates, so each step reads them afresh and copes with null.
 */
#include "game/jobs/TaxiRoute.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "game/ai/AIChar.h"
#include "game/character/CharLife.h"
#include "game/character/ThirdPersonUserControl.h"
#include "game/jobs/BaseQuest.h"
#include "game/world/CarEnterBtn.h"
#include "game/world/CarLife.h"

namespace game {

void TaxiRoute::Fields(engine::FieldVisitor& v) {
  v("positions", positions);
  v("templatesPeoples", templatesPeoples);
}

void TaxiRoute::OnDisable() {
  getIn_.Cancel();
  getOut_.Cancel();
}

void TaxiRoute::Subscribe(CarEnterBtn& button) {
  getIn_ = button.OnGetInTheCar.Subscribe([this](CharLife& c, CarLife& car) { OnGetInTheCar(c, car); });
  getOut_ = button.OnGetOutTheCar.Subscribe([this](CharLife& c, CarLife& car) { OnGetOutTheCar(c, car); });
}

// indexPosition starts at -1, so the first call selects entry 0. With 3 entries, a call at index 2
// reaches 3, resets to 0 and returns false. An empty route returns false at once.
bool TaxiRoute::NextDataPositions() {
  indexPosition += 1;
  // All markers are hidden, so none of an earlier entry stays lit.
  for (const DataPositions& entry : positions) {
    if (engine::GameObject* start = entry.startPosition.Get()) start->SetActive(false);
    if (engine::GameObject* end = entry.endPosition.Get()) end->SetActive(false);
  }
  if (indexPosition < static_cast<int>(positions.size())) return true;
  indexPosition = 0;
  return false;
}

engine::GameObject* TaxiRoute::SpawnHuman(const engine::Vector3& position) {
  if (templatesPeoples.empty()) return nullptr;
  const int pick = engine::Random::Range(0, static_cast<int>(templatesPeoples.size()) - 1);
  return templatesPeoples[static_cast<std::size_t>(pick)].Instantiate(position, engine::kIdentityRotation);
}

void TaxiRoute::PlacePassenger() {
  const DataPositions& entry = positions[static_cast<std::size_t>(indexPosition)];
  const engine::GameObject* start = entry.startPosition.Get();
  // Without a start point or template there is no passenger, which PassengerDead reports as dead.
  engine::GameObject* passenger = start != nullptr ? SpawnHuman(start->transform().position()) : nullptr;
  tr_passenger = passenger;
  passenger_charLige = passenger != nullptr ? passenger->GetComponent<CharLife>() : nullptr;
  botAIChar = passenger != nullptr ? passenger->GetComponent<AIChar>() : nullptr;
  const CarEnterBtn* button = CarEnterBtn::inst();
  engine::GameObject* car = button != nullptr ? button->GetTargetCar() : nullptr;
  tr_playerCar = car;
  passenger_Car = car != nullptr ? car->GetComponent<CarLife>() : nullptr;
}

// Without a car the passenger reappears where it was hidden.
void TaxiRoute::GetOutPassenger() {
  engine::GameObject* passenger = tr_passenger.Get();
  const engine::GameObject* car = tr_playerCar.Get();
  if (passenger == nullptr) return;
  if (car != nullptr) {
    // The upper bound is left out, so 0 to 50 are 51 of 100 values: slightly more often the left
    // side, 1.5 m from the car's centre.
    const float side = engine::Random::Range(0, 100) <= 50 ? -kGetOutSide : kGetOutSide;
    passenger->transform().SetPosition(car->transform().position() + car->transform().right() * side);
  }
  passenger->SetActive(true);
}

void TaxiRoute::OnGetInTheCar(CharLife& charLife, CarLife& carLife) {
  // Only a character under user control counts; others entering or leaving cars do not touch the
  // route.
  if (charLife.GetComponent<ThirdPersonUserControl>() == nullptr) return;
  passenger_Car = &carLife;
  tr_playerCar = &carLife.gameObject();
  stageQuest = STAGE_QUEST::GO_TO_PASSENGER;
}

void TaxiRoute::OnGetOutTheCar(CharLife& charLife, CarLife& /*carLife*/) {
  if (charLife.GetComponent<ThirdPersonUserControl>() == nullptr) return;
  // Leaving the car mid-ride puts the passenger out and returns to the waiting stage. Otherwise
  // the cleared car reference below would read as a destroyed car and fail the ride.
  if (stageQuest == STAGE_QUEST::TAKE_PASSENGER) {
    GetOutPassenger();
    stageQuest = STAGE_QUEST::GO_TO_PASSENGER;
  }
  // Cleared last, as GetOutPassenger needs the car's position. With no car set, the passenger
  // standing 1.5 m away does not board again at once.
  passenger_Car.Reset();
  tr_playerCar.Reset();
}

void TaxiRoute::SetMarkers(bool start, bool end) const {
  if (indexPosition < 0 || indexPosition >= static_cast<int>(positions.size())) return;
  const DataPositions& entry = positions[static_cast<std::size_t>(indexPosition)];
  if (engine::GameObject* marker = entry.startPosition.Get()) marker->SetActive(start);
  if (engine::GameObject* marker = entry.endPosition.Get()) marker->SetActive(end);
}

bool TaxiRoute::WaitForPickUp(float pickUpDistance) {
  engine::GameObject* passenger = tr_passenger.Get();
  if (passenger == nullptr) return false;
  if (AIChar* ai = botAIChar.Get()) {
    const engine::GameObject* start = positions[static_cast<std::size_t>(indexPosition)].startPosition.Get();
    // In stage NONE the bot walks to the pick-up; after the player has entered a car its target is
    // its own position, so it stays put.
    ai->target_pos = stageQuest == STAGE_QUEST::NONE && start != nullptr ? start->transform().position()
                                                                         : passenger->transform().position();
    // Cleared on each waiting frame, so the passenger does not keep a target to attack.
    ai->target_for_attake.Reset();
  }
  SetMarkers(true, false);
  const engine::GameObject* car = tr_playerCar.Get();
  if (car == nullptr || glm::distance(car->transform().position(), passenger->transform().position()) > pickUpDistance)
    return false;
  // Hidden, not destroyed: its CharLife is still read during the ride and the same object gets out
  // later.
  passenger->SetActive(false);
  stageQuest = STAGE_QUEST::TAKE_PASSENGER;
  return true;
}

// The distance is measured to the car, and exactly 2 m still counts as arrived.
bool TaxiRoute::ReachedDropOff() {
  SetMarkers(false, true);
  const engine::GameObject* car = tr_playerCar.Get();
  const engine::GameObject* end = positions[static_cast<std::size_t>(indexPosition)].endPosition.Get();
  return car != nullptr && end != nullptr &&
         glm::distance(car->transform().position(), end->transform().position()) <= kDropOffDistance;
}

bool TaxiRoute::PassengerDead() const {
  const CharLife* life = passenger_charLige.Get();
  // A reference that was never set or whose object is gone counts as dead.
  return life == nullptr || life->lifes <= 0.0f;
}

bool TaxiRoute::CarDestroyed() const {
  const CarLife* car = passenger_Car.Get();
  // Having no car, or a car without CarLife, counts as destroyed, so callers ask only once the
  // passenger rides.
  return car == nullptr || car->lifes <= 0.0f;
}

BaseQuest* TaxiRoute::ParentQuest() const { return GetComponentInParent<BaseQuest>(); }

// ---- the quest's taxi job ------------------------------------------------------

void TaxiJob::OnEnable() {
  if (CarEnterBtn* button = CarEnterBtn::inst()) Subscribe(*button);
  ActiveSubQuest();
}

void TaxiJob::ActiveSubQuest() {
  stageQuest = STAGE_QUEST::NONE;
  // False means the route is used up: with 2 entries the third call completes the quest.
  if (!NextDataPositions()) {
    if (BaseQuest* quest = ParentQuest()) quest->Completed(true);
    return;
  }
  PlacePassenger();
}

void TaxiJob::Update() {
  if (indexPosition < 0 || positions.empty()) return;
  if (PassengerDead()) {
    if (BaseQuest* quest = ParentQuest()) quest->Completed(false);
    return;
  }
  // While riding, the first test skips WaitForPickUp, which would switch the start marker back on.
  if (stageQuest != STAGE_QUEST::TAKE_PASSENGER && !WaitForPickUp(kPickUpDistance)) return;
  if (CarDestroyed()) {
    if (BaseQuest* quest = ParentQuest()) quest->Completed(false);
    return;
  }
  if (!ReachedDropOff()) return;
  // Must come before ActiveSubQuest, which replaces tr_passenger with the next passenger and would
  // leave this one hidden.
  GetOutPassenger();
  ActiveSubQuest();
}

}  // namespace game
