#pragma once

namespace game {

// What an explosion needs of a car: its life component implements it on
// the car's root object.
class ICarDamage {
public:
  virtual ~ICarDamage() = default;
  virtual void SetDamage(float v) = 0;
};

}  // namespace game
