#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

#include <memory>

class btCollisionDispatcher;
class btCollisionConfiguration;
class btPersistentManifold;

namespace engine {

// Contacts between a capsule and a box. Bullet meets this pair with its
// general convex test (GJK, and EPA once they overlap), and a character
// standing on the ground, or a heap of ragdoll limbs lying on it, overlaps
// it a little every step. Where both ends of the capsule's inner segment lie
// over one face of the box, the answer is exact and cheap: the face's
// normal, and each end's height over the face less the radius (a lying limb
// gets both its ends at once). Where both ends lie well out past one face's
// plane, the two are apart. Everything else (over an edge or a corner, sunk
// deep into the box) goes to Bullet's general test as before.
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

  btPersistentManifold* manifold_ = nullptr;
  btCollisionAlgorithmCreateFunc* generalFunc_;
  btCollisionAlgorithm* general_ = nullptr;
};

}  // namespace engine
