#include "engine/physics/CapsuleBoxAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <cmath>

namespace engine {

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
  return new (memory) CapsuleBoxAlgorithm(ci, body0, body1, general);
}

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                         btCollisionAlgorithmCreateFunc* general)
    : btActivatingCollisionAlgorithm(ci, body0, body1), generalFunc_(general) {}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
  if (general_ != nullptr) {
    general_->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(general_);
  }
  if (manifold_ != nullptr) m_dispatcher->releaseManifold(manifold_);
}

std::unique_ptr<CapsuleBoxAlgorithm::CreateFunc> CapsuleBoxAlgorithm::Register(
    btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration) {
  auto createFunc = std::make_unique<CreateFunc>(
      configuration.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE));
  dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, createFunc.get());
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, createFunc.get());
  return createFunc;
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo& info, btManifoldResult* result) {
  if (manifold_ == nullptr) {
    manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
  }
  result->setPersistentManifold(manifold_);
  const bool capsuleFirst = body0->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
  const btCollisionObjectWrapper& capsule = capsuleFirst ? *body0 : *body1;
  const btCollisionObjectWrapper& box = capsuleFirst ? *body1 : *body0;
  if (!OverFace(capsule, box, capsuleFirst, *result)) {
    if (general_ == nullptr) {
      // The general test shares this manifold, so points carry over
      // whichever test found them.
      btCollisionAlgorithmConstructionInfo ci(m_dispatcher, 0);
      ci.m_manifold = manifold_;
      general_ = generalFunc_->CreateCollisionAlgorithm(ci, body0, body1);
    }
    general_->processCollision(body0, body1, info, result);
  }
  result->refreshContactPoints();
}

bool CapsuleBoxAlgorithm::OverFace(const btCollisionObjectWrapper& capsule, const btCollisionObjectWrapper& box,
                                   bool capsuleFirst, btManifoldResult& result) const {
  const auto& capsuleShape = static_cast<const btCapsuleShape&>(*capsule.getCollisionShape());
  const auto& boxShape = static_cast<const btBoxShape&>(*box.getCollisionShape());
  const btTransform& capsulePose = capsule.getWorldTransform();
  const btTransform& boxPose = box.getWorldTransform();
  const btVector3 toEnd = capsulePose.getBasis().getColumn(capsuleShape.getUpAxis()) * capsuleShape.getHalfHeight();
  const btVector3 ends[2] = {capsulePose.getOrigin() + toEnd, capsulePose.getOrigin() - toEnd};
  const btVector3 local[2] = {boxPose.invXform(ends[0]), boxPose.invXform(ends[1])};
  const btVector3 extent = boxShape.getHalfExtentsWithMargin();
  const btScalar radius = capsuleShape.getRadius();

  // Both ends further out past one face's plane than the radius and the
  // contact distance: the two are apart, and there is nothing to report (a
  // character walking past a crate). What the manifold held goes as it is
  // refreshed.
  const btScalar reach = radius + manifold_->getContactBreakingThreshold();
  for (int axis = 0; axis < 3; ++axis) {
    const btScalar beyond = extent[axis] + reach;
    if ((local[0][axis] > beyond && local[1][axis] > beyond) ||
        (local[0][axis] < -beyond && local[1][axis] < -beyond)) {
      return true;
    }
  }

  // The face is the one axis on which the first end lies outside the box;
  // the second end must lie over the same face. The region over a face is
  // convex, so then the whole segment lies over it, its distance to the box
  // is its height over the face, and that is least at one of its ends.
  int face = -1;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(local[0][axis]) <= extent[axis]) continue;
    if (face >= 0) return false;  // over an edge or a corner
    face = axis;
  }
  if (face < 0) return false;  // the segment reaches into the box
  const btScalar side = local[0][face] > 0.0f ? 1.0f : -1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    if (axis == face ? side * local[1][axis] <= extent[axis] : std::fabs(local[1][axis]) > extent[axis]) return false;
  }

  const btVector3 normal = boxPose.getBasis().getColumn(face) * side;
  for (int end = 0; end < 2; ++end) {
    const btScalar height = side * local[end][face] - extent[face];
    const btScalar distance = height - radius;
    if (capsuleFirst) {
      result.addContactPoint(normal, ends[end] - normal * height, distance);
    } else {
      result.addContactPoint(-normal, ends[end] - normal * radius, distance);
    }
  }
  return true;
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  if (manifold_ != nullptr) manifolds.push_back(manifold_);
}

}  // namespace engine
