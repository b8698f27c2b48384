#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/IslandBatchSolver.h"

namespace engine {

// Bullet's world with simulation islands built from touching contacts and
// joints, not from overlapping bounding boxes. Bodies only sleep a whole
// island at a time; with boxes, a character walking past a heap of fallen
// bodies, or a heap merely near another, kept all of them awake. A body
// that moves into a sleeping one touches it in the next step's contacts
// and wakes its island then.
//
// A heap of fallen bodies still never sleeps as a whole: somewhere in it a
// thin limb always trembles. So a body that has stayed at rest for a while
// in an island that stays awake rests on its own: it turns static (Bullet
// then neither moves it nor solves its joints and contacts with other
// static things) and costs nothing more until it wakes, which it does when
// something touching it moves against it or away from it, when game code
// wakes it, or when what it lies on goes. Whatever it is jointed to wakes
// with it (a whole ragdoll, not one limb), and so does what rests on it.
// What still trembles costs only itself. (A sleeping island wakes too when
// something it lies on goes; Bullet would leave it hanging in the air.)
//
// How long a body must stay below its rest speeds before it counts as at
// rest is its own (Bullet has one delay for all).
class TouchIslandWorld : public btDiscreteDynamicsWorld {
public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // Bullet's activate() leaves static bodies alone; this wakes resting
  // ones too.
  void Wake(btRigidBody& body);
  static bool IsResting(const btCollisionObject& object) { return object.getUserIndex3() >= 0; }
  int restingCount() const { return static_cast<int>(resting_.size()); }
  // Seconds below its rest speeds before a body counts as at rest; without
  // it, Bullet's delay for all.
  using SleepDelayOf = btScalar (*)(const btRigidBody& body);
  void SetSleepDelayOf(SleepDelayOf delayOf) { sleepDelayOf_ = delayOf; }

  void removeRigidBody(btRigidBody* body) override;
  void removeCollisionObject(btCollisionObject* object) override;
  void removeConstraint(btTypedConstraint* constraint) override;

protected:
  void performDiscreteCollisionDetection() override;
  void calculateSimulationIslands() override;
  void solveConstraints(btContactSolverInfo& solverInfo) override;
  void updateActivationState(btScalar timeStep) override;

private:
  struct Resting {
    btRigidBody* body;
    btScalar inverseMass;
    btVector3 inverseInertia;
  };
  btScalar SleepDelay(const btRigidBody& body) const {
    return sleepDelayOf_ != nullptr ? sleepDelayOf_(body) : gDeactivationTime;
  }
  bool WantsSleeping(const btRigidBody& body) const;
  bool ReadyToRest(const btRigidBody& body) const;
  void Rest(btRigidBody& body);
  // Wakes the body and everything jointed to it; those woken are recorded
  // so that what rests on them wakes at the next island pass.
  void WakeJointed(btRigidBody& body, bool wakeWhatRestsOnIt);
  void Restore(btRigidBody& body);
  void WakeIfPushed(const btPersistentManifold& manifold);
  void WakeWhatRestsOnWoken();
  void WakeWhatLiesNear(const btCollisionObject& object, bool sleepingToo);
  std::vector<Resting> resting_;
  std::vector<btTypedConstraint*> parked_;  // joints between two static ends
  std::vector<btRigidBody*> woken_;         // from rest, since the last island pass
  std::vector<btRigidBody*> waking_;
  std::vector<btRigidBody*> toWake_;
  std::vector<btRigidBody*> near_;
  SleepDelayOf sleepDelayOf_ = nullptr;
  IslandBatchSolver islandSolver_;
};

}  // namespace engine
