#include <cctype>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/SceneFile.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace phystest {
namespace {

using engine::Quaternion;
using engine::Vector3;

// A body carrying one of each physics component, and a static ground.
struct Rig {
  engine::GameObject* body;
  engine::Rigidbody* rb;
  engine::BoxCollider* box;
  engine::SphereCollider* sphere;
  engine::CapsuleCollider* capsule;
  engine::CharacterJoint* joint;
  engine::TerrainCollider* terrain;
  engine::MeshCollider* mesh;
};

struct NonFiniteCase {
  const char* what;   // as the error line names the value
  const char* owner;  // the object the line names
  void (*apply)(Rig& rig, float bad);
};

void PrintTo(const NonFiniteCase& c, std::ostream* os) { *os << c.what; }

const NonFiniteCase kCases[] = {
    {"velocity", "Body",
     [](Rig& r, float bad) {
       r.rb->SetVelocity({bad, 0, 0});
     }},
    {"angular velocity", "Body",
     [](Rig& r, float bad) {
       r.rb->SetAngularVelocity({0, bad, 0});
     }},
    {"drag", "Body", [](Rig& r, float bad) { r.rb->SetDrag(bad); }},
    {"angular drag", "Body", [](Rig& r, float bad) { r.rb->SetAngularDrag(bad); }},
    {"force", "Body",
     [](Rig& r, float bad) {
       r.rb->AddForce({0, 0, bad});
     }},
    {"torque", "Body",
     [](Rig& r, float bad) {
       r.rb->AddTorque({bad, 0, 0}, engine::ForceMode::Impulse);
     }},
    {"force or position", "Body",
     [](Rig& r, float bad) {
       r.rb->AddForceAtPosition({1, 0, 0}, {0, bad, 0});
     }},
    {"explosion", "Body",
     [](Rig& r, float bad) {
       r.rb->AddExplosionForce(10.0f, {0, 0, 0}, 5.0f, bad);
     }},
    {"position", "Body",
     [](Rig& r, float bad) {
       r.rb->MovePosition({bad, 0, 0});
     }},
    {"rotation", "Body", [](Rig& r, float bad) { r.rb->MoveRotation(Quaternion(bad, 0, 0, 0)); }},
    {"collider center", "Body",
     [](Rig& r, float bad) {
       r.box->SetCenter({0, bad, 0});
     }},
    {"box size", "Body",
     [](Rig& r, float bad) {
       r.box->SetSize({1, 1, bad});
     }},
    {"sphere radius", "Body", [](Rig& r, float bad) { r.sphere->SetRadius(bad); }},
    {"capsule radius", "Body", [](Rig& r, float bad) { r.capsule->SetRadius(bad); }},
    {"capsule height", "Body", [](Rig& r, float bad) { r.capsule->SetHeight(bad); }},
    {"joint anchor", "Body",
     [](Rig& r, float bad) {
       r.joint->SetAnchor({bad, 0, 0});
     }},
    {"connected anchor", "Body",
     [](Rig& r, float bad) {
       r.joint->SetConnectedAnchor({0, 0, bad});
     }},
    {"break force", "Body", [](Rig& r, float bad) { r.joint->SetBreakForce(bad); }},
    {"break torque", "Body", [](Rig& r, float bad) { r.joint->SetBreakTorque(bad); }},
    {"joint axis", "Body",
     [](Rig& r, float bad) {
       r.joint->SetAxis({0, bad, 0});
     }},
    {"swing axis", "Body",
     [](Rig& r, float bad) {
       r.joint->SetSwingAxis({bad, 0, 0});
     }},
    {"twist limit", "Body", [](Rig& r, float bad) { r.joint->SetTwistLimits(-10.0f, bad); }},
    {"swing limit", "Body", [](Rig& r, float bad) { r.joint->SetSwingLimits(bad, 20.0f); }},
    {"terrain height or cell size", "Ground",
     [](Rig& r, float bad) {
       EXPECT_FALSE(r.terrain->SetHeights(2, 2, {0, 0, bad, 0}, 1.0f));
     }},
    {"mesh vertex", "Ground",
     [](Rig& r, float bad) {
       EXPECT_FALSE(r.mesh->SetMesh({{0, 0, 0}, {1, 0, bad}, {0, 0, 1}}, {0, 1, 2}));
     }},
    {"gravity", "physics world",
     [](Rig&, float bad) {
       engine::Physics::SetGravity({0, bad, 0});
     }},
};

class NonFiniteSetter : public PhysicsTest, public ::testing::WithParamInterface<NonFiniteCase> {
protected:
  Rig MakeRig() {
    Rig r{};
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->transform().SetPosition({0, -5, 0});
    r.terrain = ground->AddComponent<engine::TerrainCollider>();
    EXPECT_TRUE(r.terrain->SetHeights(2, 2, {0, 0, 0, 0}, 10.0f));
    r.mesh = ground->AddComponent<engine::MeshCollider>();
    EXPECT_TRUE(r.mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}));
    r.body = engine::GameObject::Create("Body");
    r.body->transform().SetPosition({0, 2, 0});
    r.rb = r.body->AddComponent<engine::Rigidbody>();
    r.rb->SetMass(1.0f);
    r.rb->SetUseGravity(false);
    r.box = r.body->AddComponent<engine::BoxCollider>();
    r.sphere = r.body->AddComponent<engine::SphereCollider>();
    r.capsule = r.body->AddComponent<engine::CapsuleCollider>();
    r.joint = r.body->AddComponent<engine::CharacterJoint>();
    r.joint->SetBreakForce(1000.0f);
    r.joint->SetBreakTorque(1000.0f);
    return r;
  }
};

// One NaN in a body spreads through the solver to everything it touches,
// so each setter refuses it, keeps its value and says so.
TEST_P(NonFiniteSetter, IsRefusedWithAnErrorNamingTheObject) {
  Rig rig = MakeRig();
  Step();
  const std::string expected =
      std::string("refused a non-finite ") + GetParam().what + " for '" + GetParam().owner + "'";
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}) {
    const std::string bodyBefore = engine::WriteObjectJson(*rig.body);
    const std::string groundBefore = engine::WriteObjectJson(*engine::GameObject::Find("Ground"));
    log_.Clear();
    GetParam().apply(rig, bad);
    EXPECT_EQ(log_.Texts(engine::LogLevel::Error), std::vector<std::string>{expected}) << bad;
    Step(3);
    EXPECT_EQ(engine::WriteObjectJson(*rig.body), bodyBefore) << bad;
    EXPECT_EQ(engine::WriteObjectJson(*engine::GameObject::Find("Ground")), groundBefore) << bad;
    EXPECT_TRUE(engine::IsFinite(rig.rb->velocity())) << bad;
    EXPECT_TRUE(engine::IsFinite(engine::Physics::gravity())) << bad;
  }
}

INSTANTIATE_TEST_SUITE_P(Setters, NonFiniteSetter, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<NonFiniteCase>& param) {
                           std::string name;
                           for (const char* c = param.param.what; *c != '\0'; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

// Infinity is how a joint says it never breaks.
TEST_F(PhysicsTest, AnUnbreakableJointTakesInfinity) {
  engine::GameObject* go = MakeSphere("Link", {0, 2, 0}, 0.5f, 1.0f);
  auto* joint = go->AddComponent<engine::CharacterJoint>();
  joint->SetBreakForce(10.0f);
  joint->SetBreakForce(engine::Joint::kUnbreakable);
  joint->SetBreakTorque(engine::Joint::kUnbreakable);
  EXPECT_EQ(joint->breakForce(), engine::Joint::kUnbreakable);
  EXPECT_EQ(joint->breakTorque(), engine::Joint::kUnbreakable);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace phystest
