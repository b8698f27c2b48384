#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"

namespace game {

class AIChar;
class BaseQuest;
class CarEnterBtn;
class CarLife;
class CharLife;

// What the two taxi services share: a route of pick-up and drop-off
// points, a passenger placed at each pick-up in turn, who vanishes into the
// player's car when it comes near and gets out beside it at the drop-off.
class TaxiRoute : public engine::Component {
public:
  struct DataPositions {
    engine::Ref<engine::GameObject> startPosition;
    engine::Ref<engine::GameObject> endPosition;
    template <class V>
    void Fields(V& v) {
      v("startPosition", startPosition);
      v("endPosition", endPosition);
    }
  };
  enum class STAGE_QUEST { NONE = 0, GO_TO_PASSENGER = 1, TAKE_PASSENGER = 2 };
  static constexpr float kDropOffDistance = 2.0f;
  static constexpr float kGetOutSide = 1.5f;

  std::vector<DataPositions> positions;
  std::vector<engine::TemplateRef> templatesPeoples;
  int indexPosition = -1;
  STAGE_QUEST stageQuest = STAGE_QUEST::NONE;
  engine::Ref<CharLife> passenger_charLige;
  engine::Ref<engine::GameObject> tr_passenger;
  engine::Ref<AIChar> botAIChar;
  engine::Ref<engine::GameObject> tr_playerCar;
  engine::Ref<CarLife> passenger_Car;

  void Fields(engine::FieldVisitor& v) override;
  void OnDisable() override;

  bool NextDataPositions();
  virtual void ActiveSubQuest() = 0;
  engine::GameObject* SpawnHuman(const engine::Vector3& position);
  void GetOutPassenger();
  void OnGetInTheCar(CharLife& charLife, CarLife& carLife);
  void OnGetOutTheCar(CharLife& charLife, CarLife& carLife);

protected:
  // Listens to the car button's entries and exits.
  void Subscribe(CarEnterBtn& button);
  // Steps 3 to 5 of serving an entry: the passenger at the pick-up, and
  // the car the player stands by, if any.
  void PlacePassenger();
  // The waiting stages: the passenger walks to (or stands at) the pick-up
  // and boards a car within `pickUpDistance`. True when it boarded now.
  bool WaitForPickUp(float pickUpDistance);
  // The riding stage's markers, and whether the car reached the drop-off.
  bool ReachedDropOff();
  bool PassengerDead() const;
  bool CarDestroyed() const;
  BaseQuest* ParentQuest() const;
  void SetMarkers(bool start, bool end) const;

private:
  engine::Subscription getIn_;
  engine::Subscription getOut_;
};

// A taxi job inside a quest: the route once, then success; losing the
// passenger or the car fails the quest.
class TaxiJob : public TaxiRoute {
public:
  static constexpr float kPickUpDistance = 1.5f;

  void OnEnable() override;
  void Update() override;
  void ActiveSubQuest() override;
};

// A taxi stand that never closes: the route round and round, `money` gold
// and a notice for every passenger delivered, a pause before the next.
class TaxiPermanently : public TaxiRoute {
public:
  static constexpr float kPickUpDistance = 2.0f;

  // Opens the player's profile from a fare's notice; the achievement
  // screen sets it while it exists. Without it no notice is shown (the
  // gold is paid all the same).
  static inline std::function<void()> ShowProfileWindow;

  int money = 100;
  float delayNextCar = 5.0f;
  std::string idMessageComplite = "GoldEarned";
  bool isWaitNextCar = false;
  float lastTimeWaitNextCar = 0.0f;
  engine::Ref<CarEnterBtn> carEnterBtn;

  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Update() override;
  void ActiveSubQuest() override;

private:
  void PayTheFare();
};

}  // namespace game
