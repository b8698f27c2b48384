// The walk that rays straight down take through the broadphase hands over
// the same objects in the same order as Bullet's general walk, also for
// rays along the very edges of the bounds, where a cheaper test most
// easily takes one box too many or too few.

#include <vector>

#include "engine/physics/BroadphaseRay.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace phystest {
namespace {

using engine::Vector3;

class Recorder : public btBroadphaseRayCallback {
public:
  Recorder(const btVector3& from, const btVector3& to) { engine::AimBroadphaseRay(*this, from, to); }
  bool process(const btBroadphaseProxy* proxy) override {
    met.push_back(proxy);
    return true;
  }
  std::vector<const btBroadphaseProxy*> met;
};

TEST_F(PhysicsTest, ARayStraightDownMeetsWhatBulletsWalkMeetsInItsOrder) {
  MakeGround();
  // Statics and bodies, some asleep on the ground and some falling, with
  // bounds on whole and half metres so that rays run along their edges.
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 5; ++j) {
      const Vector3 at(static_cast<float>(i) - 2.5f, 0.5f + static_cast<float>((i + j) % 3),
                       static_cast<float>(j) - 2.0f);
      if ((i + j) % 2 == 0) {
        MakeBox("Box", at, Vector3(1.0f), (i + j) % 4 == 0 ? 1.0f : 0.0f);
      } else {
        MakeSphere("Ball", at, 0.5f, 1.0f);
      }
    }
  }
  Step(30);
  btDbvtBroadphase& broadphase = engine::Physics::World().broadphase();
  // Rays down the edges and corners of every box the walks test, and
  // through its middle, from above it, its top, inside it and its floor.
  std::vector<btVector3> starts;
  const btCollisionObjectArray& objects = engine::Physics::World().bullet().getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const btDbvtAabbMm& box = static_cast<btDbvtProxy*>(objects[i]->getBroadphaseHandle())->leaf->volume;
    const btVector3 mid = box.Center();
    for (const btScalar x : {box.Mins().x(), mid.x(), box.Maxs().x()}) {
      for (const btScalar z : {box.Mins().z(), mid.z(), box.Maxs().z()}) {
        for (const btScalar y : {box.Maxs().y() + 0.5f, box.Maxs().y(), mid.y(), box.Mins().y()})
          starts.emplace_back(x, y, z);
      }
    }
  }
  int metSome = 0;
  for (const btVector3& from : starts) {
    const btVector3 to(from.x(), from.y() - 1.1f, from.z());
    Recorder general(from, to);
    broadphase.rayTest(from, to, general);
    Recorder down(from, to);
    engine::WalkBroadphaseRay(broadphase, from, to, down);
    ASSERT_EQ(down.met, general.met) << from.x() << " " << from.y() << " " << from.z();
    metSome += general.met.size() > 1 ? 1 : 0;
  }
  // The rays do run through the boxes and balls, not only the ground.
  EXPECT_GT(metSome, static_cast<int>(starts.size()) / 4);
}

}  // namespace
}  // namespace phystest
