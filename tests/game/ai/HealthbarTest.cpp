/*
 * Tests the life bars that a shared pool hangs over characters: when a bar shows and fades, where
 * it floats and who owns it. The fixture sets up the pool before any character exists, and a bar
 * is there once a character has been through its first steps. Damage then updates the fill and
 * restores full opacity immediately, while fading and following happen as frames pass. The pool's
 * `listData` pairs characters with bars, and an entry can pass to another character.
 */
#include "engine/ui/Image.h"
#include "game/ai/HealthbarA.h"
#include "game/ai/Healthbars.h"
#include "tests/game/ai/AiTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::HealthbarA;
using game::Healthbars;

class Bars : public aitest::AiTest {
protected:
  Bars() {
    pool_ = GameObject::Create("Healthbars")->AddComponent<Healthbars>();
    pool_->barTemplate.path = "templates/HealthBar";
    pool_->delta = Vector3(0.0f, 2.2f, 0.0f);
  }
  GameObject* MakePerson(const std::string& name, const Vector3& at) {
    return MakeCharacter(name, at, {.brain = false});
  }
  // The bar's configured look: 2 s fully shown, a 1 s fade.
  static float Alpha(const HealthbarA* bar) {
    // Negative means no image has been read yet, so the first one has nothing to be compared with.
    // A bar without images returns -1, which no expectation of 0 or 1 accepts.
    float alpha = -1.0f;
    for (const auto& image : bar->healthImages) {
      EXPECT_TRUE(image);
      if (alpha >= 0.0f) {
        EXPECT_FLOAT_EQ(image->color.w, alpha);  // faded together
      }
      alpha = image->color.w;
    }
    return alpha;
  }
  Healthbars* pool_ = nullptr;
};

TEST_F(Bars, AHitShowsTheLifeLeftThenTheBarFadesAway) {
  GameObject* person = MakePerson("Person", Vector3(4.0f, 0.0f, 0.0f));
  Step(2, aitest::kFrame);
  HealthbarA* bar = pool_->BarOf(*person);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->healthImages.size(), 2u);
  EXPECT_FLOAT_EQ(Alpha(bar), 0.0f);  // invisible until the first hit
  EXPECT_NEAR(bar->transform().position().y, 2.2f, 0.05f);

  person->GetComponent<game::CharLife>()->SetDamage(40.0f, 0.0f);
  // 40 of 100 life is gone, leaving 0.6. No step is needed: the hit reaches the bar directly.
  EXPECT_FLOAT_EQ(bar->healthbar->fillAmount(), 0.6f);
  EXPECT_FLOAT_EQ(Alpha(bar), 1.0f);
  // The checks fall at 1.9 s, just before the fade; at 2.5 s, halfway through it, with alpha near
  // 0.5; and at 3.1 s, just after its end.
  StepSeconds(1.9);
  EXPECT_FLOAT_EQ(Alpha(bar), 1.0f);
  StepSeconds(0.6);
  EXPECT_GT(Alpha(bar), 0.2f);
  EXPECT_LT(Alpha(bar), 0.8f);
  StepSeconds(0.6);
  EXPECT_LT(Alpha(bar), 0.05f);
  EXPECT_GT(Alpha(bar), 0.0f);  // nearly, not exactly, transparent
}

// The bars hang below the pool: wherever the pool is moved, turned or
// scaled to, between frames or before the first, each bar still floats at
// its character plus the offset.
TEST_F(Bars, ABarFollowsItsCharacterWhereverThePoolIs) {
  // Moved, tilted and scaled before the first frame, so a bar placed with a local offset would
  // already be wrong when it first appears.
  pool_->transform().SetPosition(Vector3(30.0f, -4.0f, 12.0f));
  pool_->transform().SetRotation(engine::EulerDegrees(Vector3(0.0f, 70.0f, 10.0f)));
  pool_->transform().SetLocalScale(Vector3(2.0f));
  GameObject* person = MakePerson("Person", Vector3(4.0f, 0.0f, 0.0f));
  Step(2, aitest::kFrame);
  HealthbarA* bar = pool_->BarOf(*person);
  ASSERT_NE(bar, nullptr);
  // Makes the test meaningful: if the bar weren't a child of the pool, moving the pool couldn't
  // disturb it.
  ASSERT_EQ(bar->transform().parent(), &pool_->transform());
  for (const Vector3& poolAt : {Vector3(-8.0f, 1.0f, 3.0f), Vector3(100.0f, 0.0f, -50.0f)}) {
    pool_->transform().SetPosition(poolAt);
    // The x coordinate doubles as the turn in degrees, -8 and then 100, so both position and
    // rotation change in each round.
    pool_->transform().SetRotation(engine::EulerDegrees(Vector3(0.0f, poolAt.x, 0.0f)));
    Step(1, aitest::kFrame);
    const Vector3 want = person->transform().position() + pool_->delta;
    const Vector3 got = bar->transform().position();
    EXPECT_NEAR(got.x, want.x, 1e-3f) << poolAt.x;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << poolAt.x;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << poolAt.x;
  }
}

TEST_F(Bars, ASecondHitDuringTheFadeRestartsIt) {
  GameObject* person = MakePerson("Person", Vector3(4.0f, 0.0f, 0.0f));
  Step(2, aitest::kFrame);
  HealthbarA* bar = pool_->BarOf(*person);
  ASSERT_NE(bar, nullptr);
  person->GetComponent<game::CharLife>()->SetDamage(10.0f, 0.0f);
  StepSeconds(2.5);
  // Confirms the fade is under way, since a second hit on a fully shown bar would prove nothing.
  ASSERT_LT(Alpha(bar), 0.9f);
  person->GetComponent<game::CharLife>()->SetDamage(10.0f, 0.0f);
  EXPECT_FLOAT_EQ(Alpha(bar), 1.0f);
  EXPECT_FLOAT_EQ(bar->healthbar->fillAmount(), 0.8f);
  // Counted from the second hit, 1.9 s is still within the 2 s of full display. Had the old timing
  // gone on, the bar would have faded out long before.
  StepSeconds(1.9);
  EXPECT_FLOAT_EQ(Alpha(bar), 1.0f);
}

TEST_F(Bars, ADeactivatedCharacterLosesItsBarToTheNextOneAndTwiceIsOnce) {
  GameObject* passenger = MakePerson("Passenger", Vector3(4.0f, 0.0f, 0.0f));
  Step(1, aitest::kFrame);
  pool_->SetTarget_NPS(*passenger);  // registering again keeps one bar
  ASSERT_EQ(pool_->listData.size(), 1u);
  // Kept to recognise the object later: the pool hides a released bar and gives the same one to
  // the next character.
  GameObject* bar = pool_->listData[0].goHealthBar.Get();
  ASSERT_NE(bar, nullptr);

  passenger->SetActive(false);  // into the taxi
  Step(1, aitest::kFrame);
  EXPECT_FALSE(bar->activeSelf());
  GameObject* next = MakePerson("Next", Vector3(-6.0f, 0.0f, 2.0f));
  Step(1, aitest::kFrame);
  // Still one entry: the newcomer took over the passenger's instead of adding a second.
  ASSERT_EQ(pool_->listData.size(), 1u);
  EXPECT_EQ(pool_->listData[0].goHealthBar.Get(), bar);
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_NEAR(bar->transform().position().x, -6.0f, 0.05f);
  // The bar now answers the new character's hits only.
  next->GetComponent<game::CharLife>()->SetDamage(50.0f, 0.0f);
  // Half of the newcomer's 100 life, so the fill no longer depends on the passenger who had this
  // bar before.
  EXPECT_FLOAT_EQ(bar->GetComponent<HealthbarA>()->healthbar->fillAmount(), 0.5f);
  passenger->SetActive(true);  // out again: a bar of its own
  Step(1, aitest::kFrame);
  // The old bar is taken, so the returning passenger gets a second entry rather than reclaiming
  // the first.
  EXPECT_EQ(pool_->listData.size(), 2u);
  EXPECT_NE(pool_->BarOf(*passenger), pool_->BarOf(*next));
}

}  // namespace
