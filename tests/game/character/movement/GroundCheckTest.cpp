// What a character stands on: anything solid on the default layer or a
// fallen body's limb layer, static or a body of its own, and nothing else.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/GameLayers.h"
#include "tests/game/character/movement/MovementTestSupport.h"

namespace movetest {
namespace {

struct StandCase {
  const char* name;
  int layer;
  bool isTrigger;
  bool isBody;  // a resting crate of its own rather than a static block
  bool grounded;
};

class GroundCheck : public MovementTest, public ::testing::WithParamInterface<StandCase> {};

// A block 1 m high under a character standing still on its top: the ray
// from a metre over the feet reaches 1.1 m, short of the terrain below.
TEST_P(GroundCheck, StandsOnSolidBlocksOfEitherSolidLayer) {
  const StandCase& c = GetParam();
  engine::GameObject* block = engine::GameObject::Create("Block");
  block->transform().SetPosition({0.0f, 0.5f, 0.0f});
  block->SetLayer(c.layer);
  auto* box = block->AddComponent<engine::BoxCollider>();
  box->SetSize({2.0f, 1.0f, 2.0f});
  box->SetIsTrigger(c.isTrigger);
  if (c.isBody) block->AddComponent<engine::Rigidbody>()->SetMass(500.0f);
  game::ThirdPersonCharacter* tpc = MakeCharacter("Stander", {0.0f, 1.0f, 0.0f});
  Drive(tpc);
  Step(2, kFrame);
  EXPECT_EQ(tpc->m_IsGrounded, c.grounded);
  if (c.grounded) {
    EXPECT_NEAR(tpc->distToGround, 0.0f, 0.01f);
    EXPECT_NEAR(tpc->m_GroundNormal.y, 1.0f, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GroundCheck,
                         ::testing::Values(StandCase{"StaticBlock", 0, false, false, true},
                                           StandCase{"RestingCrate", 0, false, true, true},
                                           StandCase{"FallenLimbLayer", game::kRagdollLayer, false, false, true},
                                           StandCase{"FireLayer", game::kFireLayer, false, false, false},
                                           StandCase{"Trigger", 0, true, false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace movetest
