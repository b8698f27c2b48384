// Bare-handed fights between the hero and a fist fighter, blow by blow.

#include "engine/core/Time.h"
#include "tests/game/ai/AiTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Stands where it is, as a character whose brain has nothing to do.
class StandStill : public engine::Component {
public:
  void FixedUpdate() override {
    if (auto* tpc = GetComponent<game::ThirdPersonCharacter>()) tpc->Move(Vector3(0.0f), false, false);
  }
};

class FistFight : public aitest::AiTest {
protected:
  // A press of the attack button, as the hero's input gives it.
  void Tap(game::ThirdPersonCharacter& hero, double held, double gap) {
    hero.Attake();
    StepSeconds(held);
    hero.StopAttake();
    StepSeconds(gap);
  }
  static int Blows(const GameObject& who) {
    return static_cast<int>(std::lround((100.0f - who.GetComponent<game::CharLife>()->lifes) / 20.0f));
  }
};

// Being punched flinches the hero without tying up his fists.
TEST_F(FistFight, AHeroBeingHitCanHitBack) {
  GameObject* player = MakePlayer(Vector3(0.0f));
  Step(2, aitest::kFrame);
  auto* animator = player->GetComponent<engine::Animator>();
  player->GetComponent<game::CharLife>()->SetDamage(1.0f, 0.0f);
  Step(3, aitest::kFrame);
  EXPECT_FALSE(animator->IsPlayingClip(animator->layerCount() - 1));
  player->GetComponent<game::ThirdPersonCharacter>()->Attake(1);
  const bool kick = animator->GetBool("KikFootType1") || animator->GetBool("KikFootType2");
  EXPECT_TRUE(kick || animator->GetBool("Attack"));
}

// Knock-downs are switched off here (every blow would otherwise have a
// fifth of a chance to lay the target out of reach): this is about reach
// and rhythm.
class RecordingBlows : public game::CharLife {
public:
  int count = 0;
  void SetDamage(float v, float) override {
    ++count;
    game::CharLife::SetDamage(v, 0.0f);
  }
};

TEST_F(FistFight, TheHerosTapsOnAStandingEnemyInReachLand) {
  for (const float gap : {0.5f, 0.8f}) {
    GameObject* player = MakePlayer(Vector3(0.0f, 0.0f, gap * 40.0f));
    GameObject* dummy =
        movetest::MakeHumanoidBody("Dummy", Vector3(0.0f, 0.0f, gap * 40.0f + 0.8f), {.inactive = true});
    dummy->AddComponent<game::ThirdPersonCharacter>();
    auto* life = dummy->AddComponent<RecordingBlows>();
    life->lifes = 1000.0f;
    dummy->AddComponent<StandStill>();
    dummy->SetActive(true);
    Step(2, aitest::kFrame);
    auto* hero = player->GetComponent<game::ThirdPersonCharacter>();
    int udars = 0;
    engine::Subscription sub = player->GetComponent<engine::Animator>()->AddEventHandler("MakeUdar", [&] { ++udars; });
    for (int i = 0; i < 12; ++i) Tap(*hero, 0.1, gap);

    // A tap that comes while a kick still plays is refused; every blow
    // thrown lands, and the push leaves the enemy in reach.
    EXPECT_EQ(life->count, udars) << "tapping every " << gap + 0.1f << " s";
    EXPECT_GE(udars, gap < 0.6f ? 6 : 8) << "tapping every " << gap + 0.1f << " s";
    EXPECT_LT(glm::distance(dummy->transform().position(), player->transform().position()), 1.3f);
  }
}

TEST_F(FistFight, HoldingAttackKeepsAPunchGoing) {
  GameObject* player = MakePlayer(Vector3(0.0f));
  auto* hero = player->GetComponent<game::ThirdPersonCharacter>();
  auto* animator = player->GetComponent<engine::Animator>();
  Step(2, aitest::kFrame);
  int blows = 0;
  engine::Subscription s = animator->AddEventHandler("MakeUdar", [&] { ++blows; });
  // The press picks a kick or a punch; a kick is one blow, so press until
  // a punch comes up.
  for (int tries = 0; tries < 20 && !animator->GetBool("Attack"); ++tries) {
    hero->StopAttake();
    StepSeconds(1.2);
    hero->Attake();
  }
  ASSERT_TRUE(animator->GetBool("Attack"));
  blows = 0;
  StepSeconds(3.0);  // held: the punch repeats every 0.6 s
  EXPECT_GE(blows, 4);
  hero->StopAttake();
  StepSeconds(1.0);
  const int afterRelease = blows;
  StepSeconds(2.0);
  EXPECT_EQ(blows, afterRelease);
}

// Three attack decisions and four pauses a cycle: one blow per attack
// decision, so a cycle of seven seconds lands three.
TEST_F(FistFight, AFistFighterLandsOneBlowPerAttackDecision) {
  GameObject* victim = movetest::MakeHumanoidBody("Victim", Vector3(0.0f, 0.0f, 0.8f), {.inactive = true});
  victim->AddComponent<game::ThirdPersonCharacter>();
  auto* life = victim->AddComponent<RecordingBlows>();
  life->lifes = 1000.0f;
  victim->AddComponent<StandStill>();
  victim->SetActive(true);
  game::AIChar* enemy = MakeFighter("Enemy", Vector3(0.0f));
  Step(2, aitest::kFrame);
  enemy->timeBetweenAtacke = 3.0f;
  enemy->SetAttakedTarged(victim);
  StepSeconds(14.0);
  EXPECT_GE(life->count, 5);
  EXPECT_LE(life->count, 6);
}

// A player who taps attack beats one fist fighter of the same strength in
// most duels; the dice decide kicks, punches and knock-downs.
TEST_F(FistFight, AFairDuelIsWonByTapping) {
  int won = 0;
  constexpr int kDuels = 8;
  for (int duel = 0; duel < kDuels; ++duel) {
    engine::Random::Seed(100 + duel);
    GameObject* player = MakePlayer(Vector3(10.0f * duel, 0.0f, 0.0f));
    game::AIChar* enemy = MakeFighter("Enemy", Vector3(10.0f * duel, 0.0f, 1.5f));
    Step(2, aitest::kFrame);
    enemy->SetAttakedTarged(player);
    auto* hero = player->GetComponent<game::ThirdPersonCharacter>();
    const engine::Ref<game::AIChar> alive(enemy);
    for (double t = 0.0; t < 30.0 && alive && player->GetComponent<game::CharLife>()->lifes > 0.0f; t += 0.6) {
      Tap(*hero, 0.1, 0.5);
      // A knocked-down hero gets up as a player would: by pushing the stick.
      if (player->GetComponent<game::RagdollHelper>()->ragdolled())
        hero->Move(Vector3(0.0f, 0.0f, 0.01f), false, false);
    }
    if (!alive && player->GetComponent<game::CharLife>()->lifes > 0.0f) ++won;
  }
  // Knock-downs go either way; most duels are the hero's.
  EXPECT_GE(won, kDuels * 2 / 3);
}

}  // namespace
