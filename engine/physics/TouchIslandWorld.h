#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet's world with simulation islands built from touching contacts and
// joints, not from overlapping bounding boxes. Bodies only sleep a whole
// island at a time; with boxes, a character walking past a heap of fallen
// bodies, or a heap merely near another, kept all of them awake. A body
// that moves into a sleeping one touches it in the next step's contacts
// and wakes its island then.
class TouchIslandWorld : public btDiscreteDynamicsWorld {
public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
  void calculateSimulationIslands() override;
};

}  // namespace engine
