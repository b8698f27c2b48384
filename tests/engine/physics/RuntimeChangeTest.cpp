/*
 * Changes colliders and bodies that the physics world has already built, then checks that the
 * simulation and the ray queries follow. The usual path is a small scene, enough steps to confirm
 * its first state, a change through a setter, a component, a transform or Fields, and more steps
 * before looking at rest heights or ray hits. The terrain and mesh test instead checks which shape
 * data is taken or refused. A step lasts 0.02 s, as the last test shows when 2 m/s moves a box
 * 0.04 m, so step counts here are spans of time.
 */
#include <nlohmann/json.hpp>

#include "engine/core/JsonFields.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace phystest {
namespace {

using engine::Vector3;

TEST_F(PhysicsTest, ResizingACapsuleAtRunTimeChangesWhereItRests) {
  MakeGround();
  engine::GameObject* hero = engine::GameObject::Create("Hero");
  hero->transform().SetPosition({0, 1, 0});
  auto* capsule = hero->AddComponent<engine::CapsuleCollider>();
  auto* rb = hero->AddComponent<engine::Rigidbody>();
  rb->SetFreezeRotation(true);
  Step(60);
  EXPECT_NEAR(hero->transform().position().y, 1.0f, 0.03f);
  // Half of 4 m now hangs below an origin at y = 1, so the capsule starts 1 m deep in the ground
  // and has to be pushed up to y = 2.
  capsule->SetHeight(4.0f);
  Step(60);
  EXPECT_NEAR(hero->transform().position().y, 2.0f, 0.03f);
  // The lower end is now at origin + 1 - 2, one metre below the origin, so the capsule drops from
  // y = 2 to rest at y = 1.
  capsule->SetCenter({0, 1, 0});
  Step(60);
  EXPECT_NEAR(hero->transform().position().y, 1.0f, 0.03f);
}

TEST_F(PhysicsTest, SwitchingTheFloorToTriggerOrDisablingItDropsWhatRestsOnIt) {
  // The floor's top is at -0.5 + 0.5 = 0, so the 1 m crate rests with its centre at 0.5.
  engine::GameObject* floor = MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
  auto* floorCollider = floor->GetComponent<engine::BoxCollider>();
  engine::GameObject* crate = MakeBox("Crate", {0, 0.5f, 0}, Vector3(1.0f), 1.0f);
  Step(30);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
  floorCollider->SetIsTrigger(true);
  // Ten steps are 0.2 s, in which free fall covers only about 0.2 m; the limit of 0.3 therefore
  // needs the crate to start falling almost at once.
  Step(10);
  EXPECT_LT(crate->transform().position().y, 0.3f);
  floorCollider->SetIsTrigger(false);
  crate->transform().SetPosition({0, 0.5f, 0});
  // Without this the crate would keep the speed of its fall and strike the restored floor instead
  // of resting on it.
  crate->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 0});
  Step(30);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
  floor->SetActive(false);
  Step(10);
  EXPECT_LT(crate->transform().position().y, 0.3f);
}

// The same once the crate has fallen asleep: nothing touching it moves, so
// only the floor's going can wake it.
TEST_F(PhysicsTest, ASleepingCrateFallsWhenItsFloorTurnsTriggerOrGoes) {
  engine::GameObject* floor = MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
  auto* floorCollider = floor->GetComponent<engine::BoxCollider>();
  engine::GameObject* crate = MakeBox("Crate", {0, 0.5f, 0}, Vector3(1.0f), 1.0f);
  // 150 steps are 3 s, longer than the default sleep delay of 2 s.
  Step(150);
  // Has to hold before the floor changes, or the test would only repeat the awake case.
  ASSERT_TRUE(crate->GetComponent<engine::Rigidbody>()->IsSleeping());
  floorCollider->SetIsTrigger(true);
  Step(10);
  EXPECT_LT(crate->transform().position().y, 0.3f);
  floorCollider->SetIsTrigger(false);
  crate->transform().SetPosition({0, 0.5f, 0});
  // The speed of the fall is not cleared this time, so these steps both settle the crate and let
  // it fall asleep again.
  Step(150);
  ASSERT_TRUE(crate->GetComponent<engine::Rigidbody>()->IsSleeping());
  floor->SetActive(false);
  Step(10);
  EXPECT_LT(crate->transform().position().y, 0.3f);
}

// A trigger holds nothing up: what sleeps inside it sleeps on when it goes.
TEST_F(PhysicsTest, ACrateSleepsOnWhenATriggerAroundItGoes) {
  MakeGround();
  engine::GameObject* crate = MakeBox("Crate", {0, 0.5f, 0}, Vector3(1.0f), 1.0f);
  // A radius of 2 m encloses the whole crate, so the two overlap for as long as the zone exists.
  engine::GameObject* zone = MakeSphere("Zone", {0, 0.5f, 0}, 2.0f);
  zone->GetComponent<engine::SphereCollider>()->SetIsTrigger(true);
  Step(150);
  ASSERT_TRUE(crate->GetComponent<engine::Rigidbody>()->IsSleeping());
  engine::Destroy(zone);
  Step(2);
  EXPECT_TRUE(crate->GetComponent<engine::Rigidbody>()->IsSleeping());
}

TEST_F(PhysicsTest, AddingARigidbodyTurnsStaticCollidersIntoOneBodyAndRemovingItBack) {
  MakeGround();
  engine::GameObject* cart = engine::GameObject::Create("Cart");
  cart->transform().SetPosition({0, 3, 0});
  // Without a Rigidbody on the cart, this box and the wheel's sphere are static, which is why the
  // cart still hangs at y = 3 after ten steps.
  cart->AddComponent<engine::BoxCollider>()->SetSize({2, 0.5f, 1});
  engine::GameObject* wheel = engine::GameObject::Create("Wheel", &cart->transform());
  wheel->transform().SetLocalPosition({0, -0.75f, 0});
  wheel->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
  Step(10);
  EXPECT_FLOAT_EQ(cart->transform().position().y, 3.0f);
  auto* rb = cart->AddComponent<engine::Rigidbody>();
  Step(120);
  // It rests on the wheel's sphere, the lowest part of the compound.
  EXPECT_NEAR(cart->transform().position().y, 1.25f, 0.05f);
  // The cart's two colliders count as one body, and the static ground is not counted.
  EXPECT_EQ(engine::Physics::World().stats().bodies, 1);
  // Destroys the component alone; the cart and its colliders stay and must become static again.
  engine::Destroy(rb);
  Step(2);
  EXPECT_EQ(engine::Physics::World().stats().bodies, 0);
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.0f));
  EXPECT_EQ(hit.collider->attachedRigidbody(), nullptr);
  // The ray comes from above and meets the cart's box, 0.25 m above its origin, before the wheel
  // below it.
  EXPECT_EQ(&hit.collider->gameObject(), cart);
}

TEST_F(PhysicsTest, AnimatedChildColliderMovesItsPartOfTheBody) {
  engine::GameObject* hero = engine::GameObject::Create("Hero");
  hero->AddComponent<engine::CapsuleCollider>();
  hero->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  // The fist has no Rigidbody of its own, so its sphere belongs to the hero's body.
  engine::GameObject* fist = engine::GameObject::Create("Fist", &hero->transform());
  fist->transform().SetLocalPosition({0.5f, 0, 0});
  auto* fistCollider = fist->AddComponent<engine::SphereCollider>();
  fistCollider->SetRadius(0.2f);
  Step();
  engine::RaycastHit hit;
  // The sphere spans x from 0.3 to 0.7 here, so a ray down at x = 1.5 passes it.
  ASSERT_FALSE(engine::Physics::Raycast({1.5f, 5, 0}, {0, -1, 0}, hit, 10.0f));
  // The punch: the fist reaches out a metre.
  fist->transform().SetLocalPosition({1.5f, 0, 0});
  Step();
  ASSERT_TRUE(engine::Physics::Raycast({1.5f, 5, 0}, {0, -1, 0}, hit, 10.0f));
  EXPECT_EQ(hit.collider, fistCollider);
  EXPECT_NEAR(hit.point.y, 0.2f, 1e-3f);
}

TEST_F(PhysicsTest, TerrainAndMeshCollidersCarryBodies) {
  engine::GameObject* hill = engine::GameObject::Create("Hill");
  auto* terrain = hill->AddComponent<engine::TerrainCollider>();
  // A 10 x 10 m slope rising along x from 0 to 2 m.
  std::vector<float> heights;
  // Samples go row by row with x running fastest; 11 samples 1 m apart span 10 m and end at 0.2 *
  // 10 = 2 m.
  for (int z = 0; z < 11; ++z) {
    for (int x = 0; x < 11; ++x) heights.push_back(0.2f * static_cast<float>(x));
  }
  ASSERT_TRUE(terrain->SetHeights(11, 11, heights, 1.0f));
  // 11 x 10 needs 110 samples but 121 are given. The refusal must also leave the earlier heights
  // standing, since the ray below still meets 0.2 * 5 = 1 m.
  EXPECT_FALSE(terrain->SetHeights(11, 10, heights, 1.0f));
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast({5, 10, 5}, {0, -1, 0}, hit, 20.0f));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);

  engine::GameObject* ramp = engine::GameObject::Create("Ramp");
  ramp->transform().SetPosition({20, 0, 0});
  auto* mesh = ramp->AddComponent<engine::MeshCollider>();
  // Index 2 points past the two vertices, so the mesh is refused.
  EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}));
  // Two triangles form a flat 10 m square, both wound so that their normals point up, towards the
  // falling ball.
  ASSERT_TRUE(mesh->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2}));
  engine::GameObject* ball = MakeSphere("Ball", {20, 2, 0}, 0.5f, 1.0f);
  Step(100);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, FieldsReadAfterTheBodyWasBuiltTakeEffect) {
  // Scene files fill fields in after attaching; the inspector edits them
  // live. Either way the next step must see them.
  engine::GameObject* box = MakeBox("Box", {0, 0, 0});
  auto* rb = box->AddComponent<engine::Rigidbody>();
  // Builds the body from the old values first, so that the fields read below are changes to a live
  // body.
  Step();
  const nlohmann::json boxJson = nlohmann::json::parse(R"({"size": [4, 1, 4], "center": [0, 1, 0]})");
  const nlohmann::json bodyJson = nlohmann::json::parse(R"({"useGravity": false, "velocity": [0, 0, 2]})");
  engine::JsonReadVisitor boxFields(boxJson, nullptr, "test");
  box->GetComponent<engine::BoxCollider>()->Fields(boxFields);
  engine::JsonReadVisitor bodyFields(bodyJson, nullptr, "test");
  rb->Fields(bodyFields);
  // Read after the step above, in which gravity was still on, so it need not be exactly 0.
  const float height = box->transform().position().y;
  // Queries see the new size at once, the next step the new motion.
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast({1.8f, 5, 0}, {0, -1, 0}, hit, 10.0f));
  // The centre is 1 m up and half the new height is 0.5 m, so the top is 1.5 m above the origin.
  // The ray at x = 1.8 lies within the new half width of 2 m.
  EXPECT_NEAR(hit.point.y, height + 1.5f, 1e-3f);
  Step();
  EXPECT_NEAR(box->transform().position().z, 0.04f, 1e-4f);
  // The body turns about the box's centre now, 1 m above the origin: the
  // way there and back may round off the last bits.
  EXPECT_NEAR(box->transform().position().y, height, 1e-6f);
}

}  // namespace
}  // namespace phystest
