#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicles/VehicleWayPoint.h"

namespace game {

// A point of the directed road graph that driving cars follow: the car
// aims at the point's position and, once there, at one of its successors.
// The point's heading is the direction of travel.
class CarWayPoint : public engine::Component, public engine::VehicleWayPoint {
public:
  // Where a car may go from here, in authoring order.
  std::vector<engine::Ref<CarWayPoint>> list_otm;

  void Fields(engine::FieldVisitor& v) override;

  // A uniformly chosen successor that still exists; null when none does.
  // The AI drivers ask it when they near this point.
  CarWayPoint* GetNext() override;

  // Authoring aid for laying out a lane: a fresh point "Waypoint" at this
  // one's place, under the same parent, with no successors of its own and
  // appended to this point's successors. Returns the copy.
  CarWayPoint* CloneWaypoint();
};

}  // namespace game
