#include "engine/core/TemplateRef.h"
#include "game/character/ThirdPersonUserControl.h"
#include "game/progress/AchievementsManager.h"
#include "tests/game/character/life/LifeTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

struct PackCase {
  const char* what;
  float distance;  // from the player's root to the pack, sideways
  bool controlEnabled;
  bool paid;
};

class MoneyPack : public lifetest::LifeTest, public ::testing::WithParamInterface<PackCase> {};

// The pack is held still beside the player without touching it: only its
// check every two seconds can pay.
TEST_P(MoneyPack, PaysTheEnabledPlayerStandingWithinAMetreAtItsCheck) {
  const PackCase c = GetParam();
  game::CharLife* player = MakePlayer(Vector3(0.0f));
  // Within reach too, but with no control of its own: never paid.
  MakeCharacter("Bystander", Vector3(c.distance, 0.0f, 0.7f));
  player->GetComponent<game::ThirdPersonUserControl>()->SetEnabled(c.controlEnabled);
  GameObject* pack = engine::TemplateRef{"templates/MoneyPickup"}.Instantiate(Vector3(c.distance, 0.1f, 0.0f),
                                                                              engine::kIdentityRotation);
  ASSERT_NE(pack, nullptr);
  pack->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
  const int gold = game::AchievementsManager::CurrentGold();
  const engine::Ref<GameObject> held(pack);
  StepSeconds(1.9);
  EXPECT_TRUE(held);
  StepSeconds(0.2);
  EXPECT_EQ(game::AchievementsManager::CurrentGold() - gold, c.paid ? 100 : 0) << c.what;
  EXPECT_EQ(static_cast<bool>(held), !c.paid) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, MoneyPack,
                         ::testing::Values(PackCase{"next to the player", 0.6f, true, true},
                                           PackCase{"just out of reach", 1.2f, true, false},
                                           PackCase{"player control switched off", 0.6f, false, false}),
                         [](const auto& p) { return "Case" + std::to_string(p.index); });

}  // namespace
