// Capsules over a face of a box get the contacts Bullet's general convex
// test finds (the same depth along the same normal), both ways round, with
// the box turned, for capsules lying, standing and leaning, touching, sunk
// a little and just apart; over an edge, the general test still decides.

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/CapsuleBoxAlgorithm.h"

namespace {

struct Contact {
  btVector3 normalOnBox;  // pointing from the box to the capsule
  float distance;
};

// The deepest contact between a capsule and a box, or none.
struct Deepest {
  bool found = false;
  Contact contact{};
  int points = 0;
};

class Pair {
public:
  explicit Pair(bool cheap) : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &configuration_) {
    if (cheap) createFunc_ = engine::CapsuleBoxAlgorithm::Register(dispatcher_, configuration_);
  }
  Deepest Collide(const btTransform& capsulePose, const btTransform& boxPose, bool capsuleFirst) {
    btCollisionObject capsuleObject;
    capsuleObject.setCollisionShape(&capsule_);
    capsuleObject.setWorldTransform(capsulePose);
    btCollisionObject boxObject;
    boxObject.setCollisionShape(&box_);
    boxObject.setWorldTransform(boxPose);
    world_.addCollisionObject(capsuleFirst ? &capsuleObject : &boxObject);
    world_.addCollisionObject(capsuleFirst ? &boxObject : &capsuleObject);
    world_.performDiscreteCollisionDetection();
    Deepest deepest;
    for (int m = 0; m < dispatcher_.getNumManifolds(); ++m) {
      const btPersistentManifold& manifold = *dispatcher_.getManifoldByIndexInternal(m);
      // Bullet's normal points from the second body to the first.
      const float toCapsule = manifold.getBody0() == &boxObject ? -1.0f : 1.0f;
      for (int p = 0; p < manifold.getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        ++deepest.points;
        if (deepest.found && point.getDistance() >= deepest.contact.distance) continue;
        deepest.found = true;
        deepest.contact = {point.m_normalWorldOnB * toCapsule, point.getDistance()};
      }
    }
    world_.removeCollisionObject(&capsuleObject);
    world_.removeCollisionObject(&boxObject);
    return deepest;
  }

private:
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> createFunc_;
  btCapsuleShape capsule_{0.1f, 0.4f};  // 0.6 long, caps included
  btBoxShape box_{btVector3(2.0f, 0.5f, 1.5f)};
};

struct Pose {
  const char* name;
  btVector3 centre;  // over the box's top face at y = 0.5
  btVector3 tiltAxis;
  float tilt;  // radians; 0 stands the capsule upright
};

btTransform PoseOf(const btVector3& axis, float angle, const btVector3& at) {
  return btTransform(angle == 0.0f ? btQuaternion::getIdentity() : btQuaternion(axis, angle), at);
}

const Pose kOverFace[] = {
    {"lying, sunk a little", {0.3f, 0.58f, -0.2f}, {0, 0, 1}, SIMD_HALF_PI},
    {"lying, touching", {0.0f, 0.6f, 0.0f}, {1, 0, 0}, SIMD_HALF_PI},
    {"lying, just apart", {0.0f, 0.61f, 0.0f}, {1, 0, 0}, SIMD_HALF_PI},
    {"standing, sunk", {1.0f, 0.78f, 1.0f}, {1, 0, 0}, 0.0f},
    {"leaning", {-1.2f, 0.66f, 0.4f}, {1, 0, 1}, 0.7f},
    {"leaning the other way", {0.5f, 0.7f, 0.9f}, {1, 0, -1}, -1.1f},
    {"lying across the edge", {2.0f, 0.58f, 0.3f}, {0, 0, 1}, SIMD_HALF_PI},
    {"lying across the edge, rising past it", {2.0f, 0.6f, 0.3f}, {0, 0, 1}, SIMD_HALF_PI + 0.3f},
};

// The capsule placed on the box both ways round, and with the box turned:
// the cheap test finds the general test's contact, along the box's given
// axis, and (when asked) that many points.
void ExpectTheGeneralTestsContact(const btTransform& capsuleOnBox, int faceAxis, int points = 0) {
  Pair general(false);
  Pair cheap(true);
  for (const bool capsuleFirst : {true, false}) {
    for (const float boxTurn : {0.0f, 0.5f}) {
      SCOPED_TRACE(testing::Message() << (capsuleFirst ? "capsule first" : "box first") << ", box turned " << boxTurn);
      const btTransform boxPose = PoseOf(btVector3(0, 1, 0), boxTurn, btVector3(3.0f, -1.0f, 2.0f));
      const btTransform capsulePose = boxPose * capsuleOnBox;
      const Deepest expected = general.Collide(capsulePose, boxPose, capsuleFirst);
      const Deepest got = cheap.Collide(capsulePose, boxPose, capsuleFirst);
      ASSERT_EQ(got.found, expected.found);
      if (!expected.found) continue;
      EXPECT_NEAR(got.contact.distance, expected.contact.distance, 2e-3f);
      EXPECT_NEAR((got.contact.normalOnBox - expected.contact.normalOnBox).length(), 0.0f, 2e-3f);
      EXPECT_GT(got.contact.normalOnBox.dot(boxPose.getBasis().getColumn(faceAxis)), 0.999f);
      if (points > 0) {
        EXPECT_EQ(got.points, points);
      }
    }
  }
}

TEST(CapsuleBoxTest, OverAFaceTheContactIsTheGeneralTestsDepthAndNormal) {
  for (const Pose& pose : kOverFace) {
    SCOPED_TRACE(pose.name);
    ExpectTheGeneralTestsContact(PoseOf(pose.tiltAxis.normalized(), pose.tilt, pose.centre), 1);
  }
}

TEST(CapsuleBoxTest, ALyingCapsuleRestsOnBothEndsAtOnce) {
  Pair cheap(true);
  const btTransform boxPose = btTransform::getIdentity();
  const Deepest lying =
      cheap.Collide(PoseOf(btVector3(0, 0, 1), SIMD_HALF_PI, btVector3(0.0f, 0.59f, 0.0f)), boxPose, true);
  EXPECT_EQ(lying.points, 2);
}

// A capsule standing beside a side of the box with its top above the box's
// top (a character beside a car): the part beside the side holds the
// closest point, and the contact is the general test's.
TEST(CapsuleBoxTest, StandingBesideASideAndTallerThanTheBox) {
  for (const float gap : {-0.03f, 0.0f, 0.01f}) {
    SCOPED_TRACE(testing::Message() << "gap " << gap);
    // Two points: both ends of the stretch beside the side.
    ExpectTheGeneralTestsContact(PoseOf(btVector3(1, 0, 0), 0.0f, btVector3(2.0f + 0.1f + gap, 0.5f, 0.4f)), 0, 2);
  }
}

// Across the box's edge and dipping past it, and sunk past its own radius,
// no part over a face holds the closest point: the general test answers,
// so the contact still pushes out the way it did.
TEST(CapsuleBoxTest, OverAnEdgeOrSunkDeepTheGeneralTestDecides) {
  Pair general(false);
  Pair cheap(true);
  const btTransform boxPose = btTransform::getIdentity();
  const btTransform poses[] = {
      PoseOf(btVector3(0, 0, 1), SIMD_HALF_PI - 0.3f, btVector3(2.0f, 0.58f, 0.0f)),  // dipping past the edge
      PoseOf(btVector3(0, 0, 1), 0.0f, btVector3(2.03f, 0.78f, 0.0f)),                // standing off the edge
      PoseOf(btVector3(1, 0, 0), SIMD_HALF_PI, btVector3(0.0f, 0.45f, 0.0f)),         // segment inside the box
  };
  for (const btTransform& pose : poses) {
    SCOPED_TRACE(testing::Message() << "at x " << pose.getOrigin().x() << ", y " << pose.getOrigin().y());
    const Deepest expected = general.Collide(pose, boxPose, true);
    const Deepest got = cheap.Collide(pose, boxPose, true);
    ASSERT_TRUE(expected.found);
    ASSERT_TRUE(got.found);
    EXPECT_FLOAT_EQ(got.contact.distance, expected.contact.distance);
    EXPECT_FLOAT_EQ((got.contact.normalOnBox - expected.contact.normalOnBox).length(), 0.0f);
  }
}

// Beside the box, past its edge or its corner, a little further out than
// the radius: both tests find nothing.
TEST(CapsuleBoxTest, BesideTheBoxNeitherTestFindsAContact) {
  Pair general(false);
  Pair cheap(true);
  const btTransform boxPose = PoseOf(btVector3(0, 1, 0), 0.3f, btVector3(1.0f, 0.0f, 0.0f));
  const btVector3 places[] = {{2.2f, 0.0f, 0.0f}, {2.15f, 0.0f, 1.65f}, {-2.3f, 0.9f, -1.0f}};
  for (const btVector3& at : places) {
    const btTransform pose = boxPose * PoseOf(btVector3(1, 0, 0), 0.0f, at);
    EXPECT_FALSE(general.Collide(pose, boxPose, true).found);
    EXPECT_FALSE(cheap.Collide(pose, boxPose, true).found);
  }
}

}  // namespace
