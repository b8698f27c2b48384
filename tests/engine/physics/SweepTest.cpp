// A sphere cast leaves out the objects its sweep passes clear of before
// Bullet's convex cast: the answers must be Bullet's own, bit for bit,
// also for sweeps that graze a shape, start inside one or end just short.

#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeGeometry.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace phystest {
namespace {

using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

// Bullet's own sweep test with the rules the query keeps: triggers and
// parts that hold the start are left out, and so are hits at the start.
class ReferenceSweep : public btCollisionWorld::ConvexResultCallback {
public:
  ReferenceSweep(const btVector3& from, unsigned layers) : from_(from), layers_(layers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object->getUserPointer() != nullptr && (object->getUserIndex2() & engine::PhysicsWorld::kTriggerFlag) == 0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const int part = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : 0;
    engine::Collider* c = engine::PhysicsWorld::ColliderOf(r.m_hitCollisionObject, part);
    const btCollisionShape* shape = engine::PartShape(*r.m_hitCollisionObject, part);
    if (c == nullptr || (layers_ & (1u << static_cast<unsigned>(c->gameObject().layer()))) == 0 ||
        r.m_hitFraction <= 0 ||
        (shape != nullptr &&
         engine::ShapeContainsPoint(*shape, engine::PartTransform(*r.m_hitCollisionObject, part), from_))) {
      return m_closestHitFraction;
    }
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      collider = c;
      const btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      normal = engine::FromBullet(n.normalized());
      point = engine::FromBullet(r.m_hitPointLocal);
    }
    return m_closestHitFraction;
  }

  engine::Collider* collider = nullptr;
  Vector3 normal{0.0f};
  Vector3 point{0.0f};

private:
  btVector3 from_;
  unsigned layers_;
};

// The layer of the crowd's shoulders, which half the sweeps leave out.
constexpr int kShoulderLayer = 9;

class SweepTest : public PhysicsTest {
protected:
  // A packed crowd of capsule bodies with a sphere on a shoulder (compound
  // bodies, as characters are, the shoulder on a layer of its own), loose boxes and balls, some turned, some
  // resting and some falling, and a wall.
  void MakeCrowd() {
    MakeGround();
    for (int i = 0; i < 5; ++i) {
      for (int j = 0; j < 5; ++j) {
        const Vector3 at(static_cast<float>(i) * 0.7f - 1.4f, 1.0f, static_cast<float>(j) * 0.7f - 1.4f);
        engine::GameObject* body = engine::GameObject::Create("Body");
        body->transform().SetPosition(at);
        body->transform().SetRotation(glm::angleAxis(0.3f * static_cast<float>(i + j), Vector3(0, 1, 0)));
        auto* capsule = body->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        engine::GameObject* shoulder = engine::GameObject::Create("Shoulder", &body->transform());
        shoulder->transform().SetLocalPosition({0.3f, 0.6f, 0});
        shoulder->AddComponent<engine::SphereCollider>()->SetRadius(0.15f);
        shoulder->SetLayer(kShoulderLayer);
        body->AddComponent<engine::Rigidbody>()->SetIsKinematic((i + j) % 2 == 0);
      }
    }
    for (int k = 0; k < 6; ++k) {
      const float f = static_cast<float>(k);
      engine::GameObject* box = MakeBox("Crate", {3.0f, 0.5f + f * 0.6f, f * 0.4f - 1.0f}, Vector3(0.5f), 1.0f);
      box->transform().SetRotation(glm::angleAxis(0.5f * f, glm::normalize(Vector3(1, 2, 0.5f))));
      MakeSphere("Ball", {-3.0f, 0.4f + f * 0.5f, f * 0.5f - 1.5f}, 0.3f, k % 2 == 0 ? 1.0f : 0.0f);
    }
    MakeBox("Wall", {0, 1.5f, -4.0f}, Vector3(8.0f, 3.0f, 0.4f));
  }
};

TEST_F(SweepTest, SphereCastsThroughACrowdGiveBulletsOwnHits) {
  MakeCrowd();
  Step(12);  // some bodies fall and turn; the bounds lag the poses
  int hits = 0;
  int sweeps = 0;
  for (int a = 0; a < 24; ++a) {
    const float angle = static_cast<float>(a) * 0.2618f;
    for (const float height : {0.3f, 1.0f, 1.75f, 2.05f}) {
      for (const float start : {0.0f, 0.35f, 2.0f}) {
        const Vector3 direction(std::cos(angle), 0.15f * std::sin(3.0f * angle), std::sin(angle));
        const Vector3 origin = Vector3(std::sin(angle), 0.0f, std::cos(angle)) * start + Vector3(0, height, 0);
        for (const float radius : {0.1f, 0.25f}) {
          const float length = 3.0f + static_cast<float>(a % 3);
          const unsigned layers = sweeps % 2 == 0 ? Physics::kAllLayers : ~(1u << kShoulderLayer);
          ++sweeps;
          RaycastHit hit;
          const bool found =
              Physics::SphereCast(origin, radius, direction, hit, length, layers, engine::QueryTriggers::Ignore);
          const btVector3 from = engine::ToBullet(origin);
          // The end as the query computes it, to the last bit.
          const btVector3 to = engine::ToBullet(origin + direction / glm::length(direction) * length);
          ReferenceSweep reference(from, layers);
          btSphereShape sphere(radius);
          const btQuaternion identity = btQuaternion::getIdentity();
          Physics::World().bullet().convexSweepTest(&sphere, btTransform(identity, from), btTransform(identity, to),
                                                    reference);
          ASSERT_EQ(found, reference.collider != nullptr) << a << " " << height << " " << start << " " << radius;
          if (!found) continue;
          ++hits;
          EXPECT_EQ(hit.collider, reference.collider);
          EXPECT_EQ(hit.distance, reference.m_closestHitFraction * length);
          EXPECT_EQ(hit.normal, reference.normal);
          EXPECT_EQ(hit.point, reference.point);
        }
      }
    }
  }
  // Most sweeps meet something, and some pass clear of everything.
  EXPECT_GT(hits, sweeps / 2);
  EXPECT_LT(hits, sweeps);
}

struct SweepCase {
  const char* name;
  Vector3 origin;
  Vector3 direction;
  float length;
  const char* hit;  // the name of the object hit, or null
  float distance;
  float tolerance = 5e-3f;  // Bullet's convex cast stops within this of the surface
};

class SweepCaseTest : public PhysicsTest, public ::testing::WithParamInterface<SweepCase> {};

// A ball 0.25 m in radius swept past a capsule body standing at the origin
// (0.3 m in radius, 1.8 m tall) and a static box beyond it.
TEST_P(SweepCaseTest, HitsWhatTheSphereReachesAndNothingItPassesClearOf) {
  const SweepCase& c = GetParam();
  engine::GameObject* body = engine::GameObject::Create("Capsule");
  body->transform().SetPosition({0, 0.9f, 0});
  auto* capsule = body->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.8f);
  body->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  MakeBox("Box", {0, 1, 5}, Vector3(2.0f));
  Step();
  RaycastHit hit;
  const bool found = Physics::SphereCast(c.origin, 0.25f, c.direction, hit, c.length);
  ASSERT_EQ(found, c.hit != nullptr);
  if (!found) return;
  EXPECT_EQ(hit.collider->gameObject().name(), c.hit);
  EXPECT_NEAR(hit.distance, c.distance, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SweepCaseTest,
    ::testing::Values(SweepCase{"GrazesTheCapsuleSide", {0.54f, 1.0f, -3}, {0, 0, 1}, 5.0f, "Capsule", 2.8956f},
                      SweepCase{"PassesBesideTheCapsule", {0.56f, 1.0f, -3}, {0, 0, 1}, 2.5f, nullptr, 0.0f},
                      SweepCase{"GrazesTheCapsuleTop", {0, 2.04f, -3}, {0, 0, 1}, 5.0f, "Capsule", 2.8956f},
                      SweepCase{"PassesOverTheCapsule", {0, 2.06f, -3}, {0, 0, 1}, 2.5f, nullptr, 0.0f},
                      SweepCase{"EndsJustShort", {0, 1.0f, -3}, {0, 0, 1}, 2.4f, nullptr, 0.0f},
                      SweepCase{"EndsJustPast", {0, 1.0f, -3}, {0, 0, 1}, 2.5f, "Capsule", 2.45f},
                      SweepCase{"StartsInsideTheCapsule", {0, 1.0f, 0}, {0, 0, 1}, 6.0f, "Box", 3.75f},
                      SweepCase{"StartsTouchingTheCapsule", {0, 1.0f, 0.5f}, {0, 0, 1}, 6.0f, "Box", 3.25f},
                      // Bullet's cast meets a box's edge some centimetres late.
                      SweepCase{"GrazesTheBoxEdge", {1.24f, 1.0f, 0}, {0, 0, 1}, 6.0f, "Box", 3.93f, 0.05f},
                      SweepCase{"PassesTheBoxCorner", {1.2f, 2.2f, 0}, {0, 0, 1}, 6.0f, nullptr, 0.0f}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace phystest
