/*
 * Goes through the dispatcher's contact manifolds and, where neither object can be turned, adds
 * the impulses of the shallower points to the deepest one and drops the rest.
 */
#include "engine/physics/UnturnableContacts.h"

#include <btBulletDynamicsCommon.h>

#include <utility>

namespace engine {
namespace {

bool CannotTurn(const btCollisionObject& object) {
  if (object.isStaticOrKinematicObject()) return true;
  const btRigidBody* body = btRigidBody::upcast(&object);
  return body == nullptr || body->getAngularFactor().fuzzyZero();
}

}  // namespace

void KeepOnePointBetweenUnturnables(btDispatcher& dispatcher) {
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    if (manifold.getNumContacts() < 2 || !CannotTurn(*manifold.getBody0()) || !CannotTurn(*manifold.getBody1())) {
      continue;
    }
    int deepest = 0;
    for (int p = 1; p < manifold.getNumContacts(); ++p) {
      // Bullet gives penetration as a negative distance, so the smallest value is the deepest: of
      // 0.01, -0.03 and -0.02 the second wins. On a tie the earlier point stays.
      if (manifold.getContactPoint(p).getDistance() < manifold.getContactPoint(deepest).getDistance()) deepest = p;
    }
    btManifoldPoint& kept = manifold.getContactPoint(deepest);
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
      if (p == deepest) continue;
      const btManifoldPoint& other = manifold.getContactPoint(p);
      kept.m_appliedImpulse += other.m_appliedImpulse;
      kept.m_appliedImpulseLateral1 += other.m_appliedImpulseLateral1;
      kept.m_appliedImpulseLateral2 += other.m_appliedImpulseLateral2;
    }
    // Trimming runs from the end, so the kept point must sit in slot 0 first. After the swap
    // `kept` names the point that was moved away.
    if (deepest != 0) std::swap(manifold.getContactPoint(0), kept);
    while (manifold.getNumContacts() > 1) manifold.removeContactPoint(manifold.getNumContacts() - 1);
  }
}

}  // namespace engine
