#pragma once

namespace game {

// What explosions and blows need of a car: its life component implements
// it on the car's root object. It lives with the character so that the
// hero's punches reach cars as the explosions of the weapons do.
class ICarDamage {
public:
  virtual ~ICarDamage() = default;
  virtual void SetDamage(float v) = 0;
  // A blow on a car the traffic drives stops its driver; true when there
  // was one to stop (the blow then shoves the car).
  virtual bool StopAIDriver() { return false; }
};

}  // namespace game
