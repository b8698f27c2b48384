#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/world/EventCar.h"

namespace engine {
class CarCamera;
class GameObject;
}  // namespace engine

namespace game {

// The car button: it puts the player into the offered car and out of the
// car he drives. It sits on the HUD object that stays active; `button` is
// the visible button that CarDetecting shows while a car is offered, and
// the driving controls' exit button leads here too.
class CarEnterBtn : public engine::Component {
public:
  static constexpr float kThrowSpeed = 10.0f;       // m/s: faster, the player tumbles out
  static constexpr float kExitSideDistance = 2.0f;  // metres to the car's right

  static CarEnterBtn* inst() { return inst_.Get(); }

  engine::Ref<engine::GameObject> carController;
  engine::Ref<engine::GameObject> charController;
  engine::Ref<engine::GameObject> target;
  // The button itself, shown while a car is offered or driven.
  engine::Ref<engine::GameObject> button;

  EventCar OnGetInTheCar;
  EventCar OnGetOutTheCar;

  engine::GameObject* GetTargetCar() const { return target.Get(); }
  void SetTarget(engine::GameObject* car) { target = car; }
  // The player the button moves in and out when no follow camera says
  // which object he is (CarDetecting tells it).
  void SetPlayer(engine::GameObject* player) { player_ = player; }
  // Shows the button for `car`, or hides it (null).
  void Offer(engine::GameObject* car);
  bool driving() const;

  void OnClick();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

private:
  void GetIn(engine::GameObject& car, engine::GameObject* player);
  void GetOut(engine::GameObject& car, engine::GameObject* player);
  engine::GameObject* PlayerRoot() const;
  static engine::CarCamera* TheCarCamera();
  void RaiseFor(EventCar& event, engine::GameObject* player, engine::GameObject& car);

  static inline engine::Ref<CarEnterBtn> inst_;
  engine::Ref<engine::GameObject> player_;
  engine::Subscription clicked_;
  engine::Subscription exitPressed_;
};

}  // namespace game
