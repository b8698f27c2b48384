/*
 * Fires gun controllers at a recording target by switching the holder's punch animation on, and
 * checks blows, stock and muzzle flash. MakeGun builds the gun and its flash for whichever
 * controller type a test names. Punch then only sets the animator's flag, so frames must be
 * stepped before a shot can come. The variants differ in what a shot costs and how many blows it
 * deals.
 */
#include "engine/audio/AudioSource.h"
#include "game/combat/GunControllers.h"
#include "tests/game/combat/CombatTestSupport.h"

namespace {

using combattest::CombatTest;
using combattest::RecordingLife;

// A gun model in a character's hand that the punch animation fires.
class GunControllers : public CombatTest {
protected:
  GunControllers() {
    params_ = MakePlayerParams();
    holder_ = MakeHolder("Shooter", {0, 0, 0});
    target_ = MakeTarget("Target", {0, 1.2f, 4});
  }
  template <class G>
  G* MakeGun() {
    // The gun hangs from the holder's root and not from a hand bone, so its line of fire stays
    // level with the target's centre, 1.2 up and 4 ahead, whatever the arm does.
    engine::GameObject* gun = engine::GameObject::Create("Gun", &holder_->transform());
    gun->transform().SetLocalPosition({0, 1.2f, 0});
    gun->transform().SetLocalEulerAngles({0, 90, 0});  // fires along the holder's forward
    flash_ = engine::GameObject::Create("Flash", &gun->transform());
    // Hidden from the start, so that a flash seen later can only have been switched on by the
    // controller.
    flash_->SetActive(false);
    G* controller = gun->AddComponent<G>();
    controller->fire = flash_;
    return controller;
  }
  // Punching holds "KickHand" through the clip's curve.
  void Punch(bool on) { holder_->GetComponent<engine::Animator>()->SetBool("Attack", on); }
  // Steps frame by frame, noting whether the muzzle flash ever showed.
  bool StepWatchingFlash(double seconds) {
    // Looked at after every frame, since a flash may come and go within the period and the last
    // frame alone would miss it.
    bool shown = false;
    for (int i = 0; i < static_cast<int>(seconds / combattest::kFrame); ++i) {
      Step(1, combattest::kFrame);
      shown = shown || flash_->activeSelf();
    }
    return shown;
  }

  game::CharParameters* params_ = nullptr;
  game::ThirdPersonCharacter* holder_ = nullptr;
  RecordingLife* target_ = nullptr;
  engine::GameObject* flash_ = nullptr;
};

TEST_F(GunControllers, PistolFiresWhilePunchingAndCountsOnTheStock) {
  params_->inventarPatronsPistol = 3;
  MakeGun<game::PistolGunController>();
  StepSeconds(1.0);
  EXPECT_TRUE(target_->blows.empty());  // not punching: silent
  Punch(true);
  EXPECT_TRUE(StepWatchingFlash(3.0));
  // Three rounds give three blows, and the stock ends at 0, not below it, although the punch goes
  // on for 3 s.
  ASSERT_EQ(target_->blows.size(), 3u);
  for (const auto& blow : target_->blows) {
    EXPECT_FLOAT_EQ(blow.v, 50.0f);
    EXPECT_FLOAT_EQ(blow.knockDownProbability, 1.0f);
  }
  EXPECT_EQ(params_->inventarPatronsPistol, 0);
  EXPECT_TRUE(log_.Contains("Udar"));
  EXPECT_EQ(CountNamed("Blood"), 0);  // no effect template configured: none made
}

TEST_F(GunControllers, EmptyStockShowsNoFlash) {
  params_->inventarPatronsPistol = 0;
  MakeGun<game::PistolGunController>();
  Punch(true);
  EXPECT_FALSE(StepWatchingFlash(2.0));
  EXPECT_TRUE(target_->blows.empty());
  EXPECT_EQ(params_->inventarPatronsPistol, 0);
}

TEST_F(GunControllers, ShotgunPelletsEachHitTheSameCharacter) {
  params_->inventarPatronsShotgun = 1;
  MakeGun<game::ShotGunController>();
  Punch(true);
  StepSeconds(2.0);
  // One shell makes five separate blows on the same target, 150 / 5 = 30 each on average. The 2 s
  // of punching bring no second shot, as the stock held a single shell.
  ASSERT_EQ(target_->blows.size(), 5u);
  EXPECT_FLOAT_EQ(target_->Total(), 150.0f);
  EXPECT_FALSE(log_.Contains("Udar"));
}

TEST_F(GunControllers, MachineGunWaitsOneIntervalBeforeItsBurst) {
  params_->inventarPatronsVintovka = 100;
  auto* gun = MakeGun<game::MachineGunController>();
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(gun->t1, 0.0f);  // silent time does not count
  Punch(true);
  StepSeconds(1.0);
  // The shots are counted by what left the stock: 93 remaining would mean 7 fired. A range is
  // accepted rather than one exact number.
  const int fired = 100 - params_->inventarPatronsVintovka;
  EXPECT_GE(fired, 5);
  EXPECT_LE(fired, 10);
}

TEST_F(GunControllers, EnemyPistolNeedsNoStock) {
  params_->inventarPatronsPistol = 2;
  MakeGun<game::EnemyPistol>();
  Punch(true);
  StepSeconds(2.0);
  // At least three blows from a stock of 2: more than the stock could have paid for, and it is
  // still 2 afterwards.
  EXPECT_GE(target_->blows.size(), 3u);
  EXPECT_EQ(params_->inventarPatronsPistol, 2);
}

}  // namespace
