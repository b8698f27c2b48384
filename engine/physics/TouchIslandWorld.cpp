#include "engine/physics/TouchIslandWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>

#include "engine/physics/UnturnableContacts.h"

namespace engine {
namespace {

bool Merges(const btCollisionObject* object) { return object != nullptr && object->mergesSimulationIslands(); }

// At rest this much longer than Bullet waits before an island may sleep:
// its island had its chance and stayed awake.
constexpr btScalar kRestOnItsOwnAfter = 0.5f;
// A touching body moving into or away from a resting one faster than this
// share of the resting body's own rest speed (along the contact normal)
// wakes it: it is pushed, or its support goes. Trembling limbs mostly turn
// in place, well below it. At Bullet's usual rest speed that is 0.15 m/s;
// a ragdoll's limb, which rests below a faster speed, wakes only at 0.3 m/s:
// at less, the slow crawl of a heap of the fallen woke resting limbs, and
// their whole bodies with them, over and over, and the heap never slept.
constexpr btScalar kWakingNormalSpeedShare = 0.1875f;

btRigidBody* OtherEnd(btTypedConstraint& constraint, const btRigidBody& body) {
  if (&constraint.getRigidBodyA() == &body) return &constraint.getRigidBodyB();
  if (&constraint.getRigidBodyB() == &body) return &constraint.getRigidBodyA();
  return nullptr;
}

bool BothEndsStatic(const btTypedConstraint& constraint) {
  return constraint.getRigidBodyA().isStaticObject() && constraint.getRigidBodyB().isStaticObject();
}

}  // namespace

void TouchIslandWorld::Rest(btRigidBody& body) {
  body.setUserIndex3(static_cast<int>(resting_.size()));
  resting_.push_back({&body, body.getInvMass(), body.getInvInertiaDiagLocal()});
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.setMassProps(0, btVector3(0, 0, 0));  // static to the solver and the islands
  body.updateInertiaTensor();
  body.forceActivationState(ISLAND_SLEEPING);
  // Bullet looks at every joint of the world each step, if only to sort
  // it: one between two static ends waits aside.
  for (int i = 0; i < m_constraints.size();) {
    btTypedConstraint* constraint = m_constraints[i];
    if (OtherEnd(*constraint, body) != nullptr && BothEndsStatic(*constraint)) {
      parked_.push_back(constraint);
      m_constraints.swap(i, m_constraints.size() - 1);
      m_constraints.pop_back();
    } else {
      ++i;
    }
  }
}

void TouchIslandWorld::Restore(btRigidBody& body) {
  const auto index = static_cast<std::size_t>(body.getUserIndex3());
  const Resting rest = resting_[index];
  resting_[index] = resting_.back();
  resting_[index].body->setUserIndex3(static_cast<int>(index));
  resting_.pop_back();
  body.setUserIndex3(-1);
  const btVector3& inv = rest.inverseInertia;
  body.setMassProps(1 / rest.inverseMass, btVector3(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                                                    inv.z() > 0 ? 1 / inv.z() : 0));
  body.updateInertiaTensor();
  body.forceActivationState(ACTIVE_TAG);
  body.setDeactivationTime(0);
}

void TouchIslandWorld::Wake(btRigidBody& body) {
  if (IsResting(body)) {
    WakeJointed(body, true);
  } else {
    body.activate();
  }
}

void TouchIslandWorld::WakeJointed(btRigidBody& body, bool wakeWhatRestsOnIt) {
  toWake_.clear();
  toWake_.push_back(&body);
  while (!toWake_.empty()) {
    btRigidBody* next = toWake_.back();
    toWake_.pop_back();
    if (!IsResting(*next)) continue;
    Restore(*next);
    if (wakeWhatRestsOnIt) woken_.push_back(next);
    auto wakeOtherEnd = [&](btTypedConstraint& constraint) {
      btRigidBody* other = OtherEnd(constraint, *next);
      if (other != nullptr && IsResting(*other)) toWake_.push_back(other);
    };
    for (int i = 0; i < m_constraints.size(); ++i) wakeOtherEnd(*m_constraints[i]);
    for (btTypedConstraint* constraint : parked_) wakeOtherEnd(*constraint);
  }
  // Every joint with a woken end goes back to the solver.
  auto keep = std::remove_if(parked_.begin(), parked_.end(), [this](btTypedConstraint* constraint) {
    if (BothEndsStatic(*constraint)) return false;
    m_constraints.push_back(constraint);
    return true;
  });
  parked_.erase(keep, parked_.end());
}

// What rests or sleeps within the object's bounds (sleeping islands only
// when asked): found through the broadphase, so it costs the same in a city
// as in a test.
void TouchIslandWorld::WakeWhatLiesNear(const btCollisionObject& object, bool sleepingToo) {
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (proxy == nullptr || (!sleepingToo && resting_.empty())) return;
  struct Collect : btBroadphaseAabbCallback {
    std::vector<btRigidBody*>& out;
    bool sleepingToo;
    Collect(std::vector<btRigidBody*>& o, bool s) : out(o), sleepingToo(s) {}
    bool process(const btBroadphaseProxy* p) override {
      auto* other = static_cast<btCollisionObject*>(p->m_clientObject);
      btRigidBody* body = btRigidBody::upcast(other);
      if (body != nullptr && (IsResting(*body) || (sleepingToo && body->getActivationState() == ISLAND_SLEEPING))) {
        out.push_back(body);
      }
      return true;
    }
  } collect(near_, sleepingToo);
  near_.clear();
  getBroadphase()->aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, collect);
  for (btRigidBody* body : near_) {
    if (body == &object) continue;
    if (IsResting(*body)) {
      WakeJointed(*body, false);
    } else {
      body->activate();
    }
  }
}

void TouchIslandWorld::removeRigidBody(btRigidBody* body) {
  if (body != nullptr) {
    // Woken bodies are remembered until the next island pass, even when
    // nothing rests any more.
    woken_.erase(std::remove(woken_.begin(), woken_.end(), body), woken_.end());
    if (IsResting(*body)) WakeJointed(*body, false);
    if (body->hasContactResponse()) WakeWhatLiesNear(*body, true);
  }
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

void TouchIslandWorld::removeCollisionObject(btCollisionObject* object) {
  // Only something solid can have held anything up.
  if (object != nullptr && btRigidBody::upcast(object) == nullptr && object->hasContactResponse()) {
    WakeWhatLiesNear(*object, true);
  }
  btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void TouchIslandWorld::removeConstraint(btTypedConstraint* constraint) {
  parked_.erase(std::remove(parked_.begin(), parked_.end(), constraint), parked_.end());
  btDiscreteDynamicsWorld::removeConstraint(constraint);
}

void TouchIslandWorld::WakeIfPushed(const btPersistentManifold& manifold) {
  const btCollisionObject* a = manifold.getBody0();
  const btCollisionObject* b = manifold.getBody1();
  const bool restingA = IsResting(*a);
  if (restingA == IsResting(*b)) return;
  const btCollisionObject* resting = restingA ? a : b;
  const btRigidBody* other = btRigidBody::upcast(restingA ? b : a);
  if (other == nullptr || !other->isActive() || !other->hasContactResponse()) return;
  const btScalar linearThreshold = static_cast<const btRigidBody*>(resting)->getLinearSleepingThreshold();
  const btScalar wakingNormalSpeed = linearThreshold * kWakingNormalSpeedShare;
  for (int i = 0; i < manifold.getNumContacts(); ++i) {
    const btManifoldPoint& point = manifold.getContactPoint(i);
    const btVector3& at = restingA ? point.getPositionWorldOnB() : point.getPositionWorldOnA();
    const btVector3 velocity = other->getVelocityInLocalPoint(at - other->getCenterOfMassPosition());
    if (btFabs(velocity.dot(point.m_normalWorldOnB)) > wakingNormalSpeed ||
        velocity.length2() > linearThreshold * linearThreshold) {
      WakeJointed(*btRigidBody::upcast(const_cast<btCollisionObject*>(resting)), true);
      return;
    }
  }
}

// What rests on a body that has just woken may lose its support: it wakes
// too, but does not pass it on (or one kick would wake a whole heap).
void TouchIslandWorld::WakeWhatRestsOnWoken() {
  waking_.swap(woken_);
  woken_.clear();
  for (btRigidBody* body : waking_) WakeWhatLiesNear(*body, false);
  waking_.clear();
}

void TouchIslandWorld::performDiscreteCollisionDetection() {
  btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
  KeepOnePointBetweenUnturnables(*getDispatcher());
}

void TouchIslandWorld::calculateSimulationIslands() {
  btDispatcher& dispatcher = *getDispatcher();
  if (!resting_.empty()) {
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
      if (manifold.getNumContacts() > 0 && (manifold.getBody0()->isActive() || manifold.getBody1()->isActive())) {
        WakeIfPushed(manifold);
      }
    }
  }
  WakeWhatRestsOnWoken();

  btSimulationIslandManager& islands = *getSimulationIslandManager();
  // Numbered as Bullet numbers them (moving bodies only), so that its
  // island bookkeeping after this reads the same union-find.
  int index = 0;
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* object = m_collisionObjects[i];
    if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
    object->setCompanionId(-1);
    object->setHitFraction(1.0f);
  }
  islands.initUnionFind(index);
  btUnionFind& unions = islands.getUnionFind();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    if (manifold->getNumContacts() == 0 || !Merges(manifold->getBody0()) || !Merges(manifold->getBody1())) continue;
    unions.unite(manifold->getBody0()->getIslandTag(), manifold->getBody1()->getIslandTag());
  }
  for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
    const btPersistentManifold* manifold = m_predictiveManifolds[i];
    if (manifold->getNumContacts() == 0 || !Merges(manifold->getBody0()) || !Merges(manifold->getBody1())) continue;
    unions.unite(manifold->getBody0()->getIslandTag(), manifold->getBody1()->getIslandTag());
  }
  for (int i = 0; i < m_constraints.size(); ++i) {
    const btTypedConstraint* constraint = m_constraints[i];
    if (!constraint->isEnabled()) continue;
    const btRigidBody& a = constraint->getRigidBodyA();
    const btRigidBody& b = constraint->getRigidBodyB();
    if (!a.isStaticOrKinematicObject() && !b.isStaticOrKinematicObject()) {
      unions.unite(a.getIslandTag(), b.getIslandTag());
    }
  }
  islands.storeIslandActivationState(this);
}

// As Bullet solves, with the joints of each island found faster.
void TouchIslandWorld::solveConstraints(btContactSolverInfo& solverInfo) {
  m_sortedConstraints.resize(m_constraints.size());
  for (int i = 0; i < m_constraints.size(); ++i) m_sortedConstraints[i] = m_constraints[i];
  struct ByIsland {
    bool operator()(const btTypedConstraint* a, const btTypedConstraint* b) const {
      return IslandBatchSolver::IslandOf(*a) < IslandBatchSolver::IslandOf(*b);
    }
  };
  m_sortedConstraints.quickSort(ByIsland());
  btTypedConstraint** sorted = m_sortedConstraints.size() > 0 ? &m_sortedConstraints[0] : nullptr;
  islandSolver_.Setup(*m_constraintSolver, solverInfo, *getDispatcher(), getDebugDrawer(), sorted,
                      m_sortedConstraints.size());
  m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
  m_islandManager->buildAndProcessIslands(getDispatcher(), this, &islandSolver_);
  islandSolver_.SolveBatch();
  m_constraintSolver->allSolved(solverInfo, getDebugDrawer());
}

// Bullet's pass with each body's own delay: a body below its rest speeds
// for long enough wants to sleep, and its island sleeps once all of its
// bodies want to.
bool TouchIslandWorld::WantsSleeping(const btRigidBody& body) const {
  const int state = body.getActivationState();
  if (state == DISABLE_DEACTIVATION || gDisableDeactivation) return false;
  if (state == ISLAND_SLEEPING || state == WANTS_DEACTIVATION) return true;
  return body.getDeactivationTime() > SleepDelay(body);
}

bool TouchIslandWorld::ReadyToRest(const btRigidBody& body) const {
  const int state = body.getActivationState();
  if (body.isStaticOrKinematicObject() || state == ISLAND_SLEEPING || state == DISABLE_DEACTIVATION) return false;
  return body.getDeactivationTime() > SleepDelay(body) + kRestOnItsOwnAfter;
}

void TouchIslandWorld::updateActivationState(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody& body = *m_nonStaticRigidBodies[i];
    body.updateDeactivation(timeStep);
    if (!WantsSleeping(body)) {
      if (body.getActivationState() != DISABLE_DEACTIVATION) body.setActivationState(ACTIVE_TAG);
      continue;
    }
    if (body.isStaticOrKinematicObject()) {
      body.setActivationState(ISLAND_SLEEPING);
      continue;
    }
    if (body.getActivationState() == ACTIVE_TAG) body.setActivationState(WANTS_DEACTIVATION);
    if (body.getActivationState() == ISLAND_SLEEPING) {
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    }
    if (ReadyToRest(body)) Rest(body);
  }
}

}  // namespace engine
