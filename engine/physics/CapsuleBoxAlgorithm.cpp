#include "engine/physics/CapsuleBoxAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// How much nearer than the face a part of the capsule off the face may be
// and still count the face as the closest feature: 0.1 mm.
constexpr btScalar kFacePartTolerance = 1e-4f;

}  // namespace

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

  for (int face = 0; face < 3; ++face) {
    for (const btScalar side : {1.0f, -1.0f}) {
      if (OverFacePart(capsuleFirst, boxPose, local, ends, extent, radius, face, side, result)) return true;
    }
  }
  return false;
}

// The region over a face is a prism, and the part of the segment inside it
// is a piece [t0, t1] of it, whose distance to the box is its height over
// the face, least at one of the piece's ends. Any point of the segment
// outside the prism is at least its height over the face's plane from the
// box; so when the segment's lowest end over that plane is no lower than
// the piece's lower end, the piece holds the closest point (a standing
// character beside a car whose roof is below its head, a lying limb on the
// ground).
bool CapsuleBoxAlgorithm::OverFacePart(bool capsuleFirst, const btTransform& boxPose, const btVector3 (&local)[2],
                                       const btVector3 (&ends)[2], const btVector3& extent, btScalar radius, int face,
                                       btScalar side, btManifoldResult& result) const {
  const btScalar height[2] = {side * local[0][face] - extent[face], side * local[1][face] - extent[face]};
  if (height[0] <= 0.0f || height[1] <= 0.0f) return false;  // an end at or past the face's plane
  btScalar t0 = 0.0f;
  btScalar t1 = 1.0f;
  const btVector3 along = local[1] - local[0];
  for (int axis = 0; axis < 3; ++axis) {
    if (axis == face) continue;
    const btScalar from = local[0][axis];
    const btScalar step = along[axis];
    if (std::fabs(step) < 1e-9f) {
      if (std::fabs(from) > extent[axis]) return false;
      continue;
    }
    btScalar enter = (-extent[axis] - from) / step;
    btScalar leave = (extent[axis] - from) / step;
    if (enter > leave) std::swap(enter, leave);
    t0 = std::max(t0, enter);
    t1 = std::min(t1, leave);
    if (t0 > t1) return false;  // the segment passes beside the face
  }
  const btScalar heightAt[2] = {height[0] + (height[1] - height[0]) * t0, height[0] + (height[1] - height[0]) * t1};
  if (std::min(heightAt[0], heightAt[1]) > std::min(height[0], height[1]) + kFacePartTolerance) return false;

  const btVector3 normal = boxPose.getBasis().getColumn(face) * side;
  const btScalar at[2] = {t0, t1};
  const int points = t1 - t0 > 1e-6f ? 2 : 1;
  for (int end = 0; end < points; ++end) {
    const btVector3 point = ends[0] + (ends[1] - ends[0]) * at[end];
    const btScalar distance = heightAt[end] - radius;
    if (capsuleFirst) {
      result.addContactPoint(normal, point - normal * heightAt[end], distance);
    } else {
      result.addContactPoint(-normal, point - normal * radius, distance);
    }
  }
  return true;
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  if (manifold_ != nullptr) manifolds.push_back(manifold_);
}

}  // namespace engine
