#pragma once

namespace game {

// Marks a car the player may not take (the runaway car a job asks him to
// stop): a component on the car's root object implements it.
class UntakeableCar {
public:
  virtual ~UntakeableCar() = default;
};

}  // namespace game
