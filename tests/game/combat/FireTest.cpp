#include "engine/core/TemplateRef.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/Fire.h"
#include "game/combat/FlameObject.h"
#include "game/combat/IQuestCompletion.h"
#include "tests/game/combat/CombatTestSupport.h"

namespace {

using combattest::CombatTest;

// A flammable body whose resistance the test sets.
class Flammable : public engine::Component, public game::IFire {
public:
  float resistance = 0.0f;
  int hits = 0;
  float MaxFireResistance() const override { return 10.0f; }
  float FireResistance() const override { return resistance; }
  void SetFireResistance(float value) override { resistance = value; }
  void DealFireDamage(float damage) override {
    ++hits;
    resistance -= damage;
  }
  void RenewFireResistance() override { resistance = 10.0f; }
};

class Quest : public engine::Component, public game::IQuestCompletion {
public:
  std::vector<int> completedAtStep;
  int step = 0;
  void FixedUpdate() override { ++step; }
  void Completed(bool success) override {
    if (success) completedAtStep.push_back(step);
  }
};

class FireSpread : public CombatTest {
protected:
  game::Fire* MakeFire(const engine::Vector3& at, float damage, float lifeTime) {
    engine::GameObject* go = engine::GameObject::Create("Fire");
    go->transform().SetPosition(at);
    auto* trigger = go->AddComponent<engine::SphereCollider>();
    trigger->SetRadius(1.0f);
    trigger->SetIsTrigger(true);
    auto* fire = go->AddComponent<game::Fire>();
    fire->damage = damage;
    fire->lifeTime = lifeTime;
    return fire;
  }
  Flammable* MakeFlammable(const engine::Vector3& at, float resistance) {
    auto* body = MakeCrate("Body", at)->gameObject().AddComponent<Flammable>();
    body->resistance = resistance;
    return body;
  }
  int FiresOn(const engine::GameObject& go) const {
    return static_cast<int>(go.GetComponentsInChildren<game::Fire>(true).size());
  }
};

TEST_F(FireSpread, CatchesOnlyAtExactlyZeroResistanceAndOncePerCarrier) {
  Flammable* skipping = MakeFlammable({0, 1, 0}, 3.0f);   // 3, 1, -1: never exactly 0
  Flammable* reaching = MakeFlammable({20, 1, 0}, 4.0f);  // 4, 2, 0
  MakeFire({0, 1, 0}, 2.0f, 100.0f);
  MakeFire({20, 1, 0}, 2.0f, 100.0f);
  StepSeconds(0.5);
  EXPECT_GE(skipping->hits, 3);
  EXPECT_EQ(FiresOn(skipping->gameObject()), 0);
  EXPECT_EQ(FiresOn(reaching->gameObject()), 1);
  // Its own fire keeps it burning; its resistance at 0 again makes no second.
  reaching->resistance = 0.0f;
  StepSeconds(0.5);
  EXPECT_EQ(FiresOn(reaching->gameObject()), 1);
}

TEST_F(FireSpread, CopyBurnsItsCarrierAndStartsItsOwnLifeTime) {
  // Forty steps of fire spend the resistance: the body catches at 0.8 s,
  // when the source has almost burnt out.
  Flammable* body = MakeFlammable({0, 1, 0}, 40.0f);
  const engine::Ref<game::Fire> source(MakeFire({0, 1, 0}, 1.0f, 1.0f));
  StepSeconds(0.9);
  ASSERT_EQ(FiresOn(body->gameObject()), 1);
  const engine::Ref<game::Fire> copy(body->gameObject().GetComponentInChildren<game::Fire>(true));
  EXPECT_NEAR(copy->currentLifeTime(), 0.1f, 0.03f);
  EXPECT_NEAR(source->currentLifeTime(), 0.9f, 0.03f);
  StepSeconds(0.3);
  EXPECT_FALSE(source);
  // The carrier moves away; the copy goes with it and keeps burning it.
  body->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 5});
  const int hitsBefore = body->hits;
  StepSeconds(0.5);
  EXPECT_GT(body->transform().position().z, 2.0f);
  EXPECT_TRUE(copy);
  // Once per step: riding along, the copy is never also a contact of its carrier.
  EXPECT_NEAR(body->hits - hitsBefore, 25, 1);
}

TEST_F(FireSpread, FlameObjectCompletesItsQuestOnTheEleventhStep) {
  engine::GameObject* quest = engine::GameObject::Create("Quest");
  quest->transform().SetPosition({0, 1, 0});
  auto* record = quest->AddComponent<Quest>();
  engine::Rigidbody* barn = MakeCrate("Barn", {0, 1, 0});
  barn->transform().SetParent(&quest->transform(), true);
  auto* flame = barn->gameObject().AddComponent<game::FlameObject>();
  flame->maxFireResistance = 10.0f;
  flame->health = 100.0f;
  Step();  // the flame object's first frame fills its resistance
  record->step = 0;
  MakeFire({0, 1, 0}, 1.0f, 100.0f);
  StepSeconds(0.2);
  EXPECT_TRUE(record->completedAtStep.empty());
  StepSeconds(0.04);
  ASSERT_FALSE(record->completedAtStep.empty());
  EXPECT_EQ(record->completedAtStep.front(), 11);
}

// Counts the trigger stays its object hears.
class StayCounter : public engine::Component {
public:
  int stays = 0;
  void OnTriggerStay(engine::Collider& /*other*/) override { ++stays; }
};

// The game's fire among a fallen body's limbs: limbs never burn (the life
// sits on the root), so the fire leaves them out altogether, and still
// burns what can burn beside them.
TEST_F(FireSpread, TheGamesFireLeavesFallenLimbsOutAndStillBurnsWhatCanBurn) {
  game::ThirdPersonCharacter* fallen = MakeHolder("Fallen", {0, 0, 0});
  StepSeconds(0.2);
  fallen->SetIsStandable(false);
  StepSeconds(1.0);
  engine::Transform* hips = fallen->transform().Find("Hips");
  ASSERT_NE(hips, nullptr);
  auto* counter = hips->gameObject().AddComponent<StayCounter>();
  Flammable* crate = MakeFlammable(hips->position() + engine::Vector3(0.8f, 0.5f, 0), 5.0f);
  engine::GameObject* fire =
      engine::TemplateRef{"effects/Fire"}.Instantiate(hips->position(), engine::kIdentityRotation);
  ASSERT_NE(fire, nullptr);
  StepSeconds(0.2);
  EXPECT_EQ(counter->stays, 0);
  EXPECT_GT(crate->hits, 5);
}

// Counts the trigger stays its object hears from another fire.
class FireStayCounter : public engine::Component {
public:
  int stays = 0;
  void OnTriggerStay(engine::Collider& other) override {
    if (other.GetComponent<game::Fire>() != nullptr) ++stays;
  }
};

// Two burning bodies side by side, as in a burning crowd: their fires
// overlap but never meet (a fire cannot burn a fire), and each still burns
// the other body.
TEST_F(FireSpread, TheGamesFiresOnBodiesSideBySideNeverMeetAndStillBurnTheOtherBody) {
  std::vector<Flammable*> bodies;
  std::vector<FireStayCounter*> counters;
  for (const float x : {0.0f, 1.5f}) {
    Flammable* body = MakeFlammable({x, 0.5f, 0}, 5.0f);
    engine::GameObject* fire =
        engine::TemplateRef{"effects/Fire"}.Instantiate(body->transform().position(), engine::kIdentityRotation);
    ASSERT_NE(fire, nullptr);
    fire->transform().SetParent(&body->transform(), true);
    counters.push_back(fire->AddComponent<FireStayCounter>());
    bodies.push_back(body);
  }
  StepSeconds(0.2);
  for (const FireStayCounter* counter : counters) EXPECT_EQ(counter->stays, 0);
  // Ten steps of its own fire and ten of the other's.
  for (const Flammable* body : bodies) EXPECT_GT(body->hits, 15);
}

}  // namespace
