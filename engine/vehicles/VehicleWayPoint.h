#pragma once

namespace engine {

// A point of a road graph that AI drivers follow: the game's way-point
// component implements it. An AI driver whose target carries one picks the
// way point's GetNext as its next target once it is near.
class VehicleWayPoint {
public:
  virtual ~VehicleWayPoint() = default;
  // The way point to drive to after this one, or null where the road ends
  // (the driver then stops here). Implemented by components, whose object
  // is where the driver aims.
  virtual VehicleWayPoint* GetNext() = 0;
};

}  // namespace engine
