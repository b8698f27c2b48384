#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <LinearMath/btTransform.h>

#include <memory>

class btCollisionDispatcher;
class btCollisionConfiguration;
class btPersistentManifold;

namespace engine {

// Contacts between a capsule and a box. Bullet meets this pair with its
// general convex test (GJK, and EPA once they overlap), and a character
// standing on the ground, or a heap of ragdoll limbs lying on it, overlaps
// it a little every step. Where the part of the capsule's inner segment that
// lies over one face of the box holds the closest point, the answer is
// exact and cheap: the face's normal, and the height over the face of that
// part's ends less the radius (a lying limb gets both its ends at once, a
// character standing beside a car gets the stretch along the car's side).
// Where both ends lie well out past one face's plane, the two are apart.
// Everything else (nearest an edge or a corner, sunk into the box) goes to
// Bullet's general test as before.
class CapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
public:
  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    explicit CreateFunc(btCollisionAlgorithmCreateFunc* generalFunc) : general(generalFunc) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
    btCollisionAlgorithmCreateFunc* general;
  };

  CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                      const btCollisionObjectWrapper* body1, btCollisionAlgorithmCreateFunc* general);
  ~CapsuleBoxAlgorithm() override;
  CapsuleBoxAlgorithm(const CapsuleBoxAlgorithm&) = delete;
  CapsuleBoxAlgorithm& operator=(const CapsuleBoxAlgorithm&) = delete;

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1.0f;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override;

  // Puts the algorithm in place of the dispatcher's for capsule and box
  // pairs, both ways round; the create function returned must outlive the
  // dispatcher.
  static std::unique_ptr<CreateFunc> Register(btCollisionDispatcher& dispatcher,
                                              btCollisionConfiguration& configuration);

private:
  // False where the pair is not over one face: the general test decides.
  bool OverFace(const btCollisionObjectWrapper& capsule, const btCollisionObjectWrapper& box, bool capsuleFirst,
                btManifoldResult& result) const;
  // False where no part of the segment over the given face holds the
  // closest point to the box.
  bool OverFacePart(bool capsuleFirst, const btTransform& boxPose, const btVector3 (&local)[2],
                    const btVector3 (&ends)[2], const btVector3& extent, btScalar radius, int face, btScalar side,
                    btManifoldResult& result) const;

  btPersistentManifold* manifold_ = nullptr;
  btCollisionAlgorithmCreateFunc* generalFunc_;
  btCollisionAlgorithm* general_ = nullptr;
};

}  // namespace engine
