// A hydrant knocked off leaves one fountain, and the fountain throws up
// what stands over it.

#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "game/world/FontanForce.h"
#include "game/world/Gidrant.h"
#include "tests/game/world/cars/CarsTestSupport.h"

namespace {

using carstest::CarsTest;
using engine::GameObject;
using engine::Vector3;

int Fountains() { return static_cast<int>(engine::FindObjectsOfType<game::FontanForce>().size()); }

TEST_F(CarsTest, ACarKnocksAHydrantOffAndItsFountainThrowsUpABoxStandingOnIt) {
  MakeGround();
  GameObject* hydrant = Spawn("templates/cars/Hydrant", Vector3(0.0f, 0.0f, 6.0f));
  GameObject* car = Spawn("templates/cars/Van", Vector3(0.0f, 0.4f, 0.0f));
  Seconds(1.0f);
  ASSERT_NE(hydrant->GetComponent<engine::FixedJoint>(), nullptr);
  EXPECT_EQ(Fountains(), 0) << "a standing hydrant leaves nothing";
  car->GetComponent<engine::Rigidbody>()->SetVelocity(car->transform().forward() * 12.0f);
  Seconds(1.0f);
  EXPECT_EQ(hydrant->GetComponent<engine::FixedJoint>(), nullptr) << "the joint broke";
  EXPECT_EQ(hydrant->GetComponent<game::Gidrant>(), nullptr);
  Seconds(1.0f);
  ASSERT_EQ(Fountains(), 1);
  GameObject* fountain = &engine::FindObjectsOfType<game::FontanForce>().front()->gameObject();
  EXPECT_NEAR(fountain->transform().position().y, 0.0f, 0.05f) << "snapped to the ground";
  // Where the hydrant was as it broke off, a step's shove from its base.
  EXPECT_LT(glm::distance(fountain->transform().position(), Vector3(0.0f, 0.0f, 6.0f)), 0.5f);

  // A box set down over the jet is thrown up: 1000 N s every step.
  GameObject* box = GameObject::Create("Box");
  box->transform().SetPosition(fountain->transform().position() + Vector3(0.0f, 1.0f, 0.0f));
  box->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
  auto* body = box->AddComponent<engine::Rigidbody>();
  body->SetMass(500.0f);
  Steps(1);
  EXPECT_NEAR(body->velocity().y, 1000.0f / 500.0f - 9.81f * 0.02f, 0.05f);
  Steps(10);
  EXPECT_GT(box->transform().position().y, 1.2f);
  // Beside the jet, nothing is pushed.
  box->transform().SetPosition(fountain->transform().position() + Vector3(3.0f, 0.3f, 0.0f));
  body->SetVelocity(Vector3(0.0f));
  Seconds(1.0f);
  EXPECT_LT(std::abs(body->velocity().y), 0.05f);
  EXPECT_EQ(Fountains(), 1) << "one fountain, however long it runs";
}

}  // namespace
