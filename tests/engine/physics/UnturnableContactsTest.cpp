// Bodies that cannot turn touch at one point per pair; anything that can
// turn keeps every point it needs to stand steady.

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace phystest {
namespace {

using engine::GameObject;
using engine::Vector3;

class UnturnableContactsTest : public PhysicsTest {
protected:
  // The most points any touching pair holds after the last step.
  static int MostPointsOnAPair() {
    btDispatcher& dispatcher = *engine::Physics::World().bullet().getDispatcher();
    int most = 0;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      most = std::max(most, dispatcher.getManifoldByIndexInternal(i)->getNumContacts());
    }
    return most;
  }
  GameObject* MakeWalker(const std::string& name, const Vector3& feet) {
    GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(feet);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0, 0.9f, 0});
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetMass(75.0f);
    body->SetFreezeRotation(true);
    return go;
  }
};

// A walker pushing against a low wall touches it along the stretch of its
// body beside the wall, where Bullet would keep a point at each end: it
// keeps one, and that one still holds it out of the wall.
TEST_F(UnturnableContactsTest, AWalkerPushingAgainstALowWallTouchesItAtOnePoint) {
  MakeGround();
  MakeBox("Wall", {0, 0.5f, 0}, Vector3(1.0f, 1.0f, 4.0f));
  GameObject* walker = MakeWalker("Walker", {0.9f, 0, 0});
  auto* body = walker->GetComponent<engine::Rigidbody>();
  int most = 0;
  float nearest = 1e9f;
  for (int step = 0; step < 100; ++step) {
    body->SetVelocity({-1.5f, body->velocity().y, 0.3f});
    Step();
    most = std::max(most, MostPointsOnAPair());
    nearest = std::min(nearest, walker->transform().position().x);
  }
  EXPECT_EQ(most, 1);
  EXPECT_GT(nearest, 0.5f + 0.3f - 0.03f);  // the wall's side plus the radius, less a little give
}

// A crate can tip over, so it keeps the corners it stands on.
TEST_F(UnturnableContactsTest, ACrateOnTheGroundKeepsItsCorners) {
  MakeGround();
  GameObject* crate = MakeBox("Crate", {0, 0.5f, 0}, Vector3(1.0f), 10.0f);
  Step(60);
  EXPECT_EQ(MostPointsOnAPair(), 4);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
  EXPECT_LT(std::abs(glm::dot(crate->transform().up(), Vector3(0, 1, 0)) - 1.0f), 1e-3f);
}

// A crate that cannot turn, lying on the ground, stands on one point as
// steadily as on four.
TEST_F(UnturnableContactsTest, ACrateThatCannotTurnRestsOnOnePoint) {
  MakeGround();
  GameObject* crate = MakeBox("Crate", {0, 0.5f, 0}, Vector3(1.0f), 10.0f);
  crate->GetComponent<engine::Rigidbody>()->SetFreezeRotation(true);
  Step(60);
  EXPECT_EQ(MostPointsOnAPair(), 1);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace phystest
