#include "engine/physics/TouchIslandWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace engine {
namespace {

bool Merges(const btCollisionObject* object) { return object != nullptr && object->mergesSimulationIslands(); }

}  // namespace

void TouchIslandWorld::calculateSimulationIslands() {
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
  btDispatcher& dispatcher = *getDispatcher();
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

}  // namespace engine
