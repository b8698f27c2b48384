/*
 * Checks that energy refills with the passing of time, including time spent closed, and stays
 * between 0 and 30. The fixture swaps the clock for one that returns fakeNow. LastRun writes what
 * an earlier run saved, and Start then sets the time and creates the component, which settles the
 * account in its first frame. One unit takes 30 minutes.
 */
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/meta/Energy.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace {

using game::Energy;

constexpr std::int64_t kMinute = Energy::kTicksPerMinute;
// Some evening in 2026, in ticks of the local clock.
constexpr std::int64_t kEvening = 639'000'000'000'000'000LL;
// Kept at file scope because the clock is a plain function that can capture nothing. The value
// carries over between tests, so Start assigns it each time.
std::int64_t fakeNow = kEvening;
std::int64_t FakeClock() { return fakeNow; }

class EnergyTest : public progresstest::ProgressTest {
protected:
  EnergyTest() { Energy::clock = &FakeClock; }
  // The clock is static, so without this later tests would go on reading the fake one.
  ~EnergyTest() override { Energy::clock = &Energy::LocalTicks; }

  // The state a run left behind: the count and when it started.
  void LastRun(int energy, std::int64_t startedAt, std::int64_t stock = 0) {
    Store().SetInt("energy", energy);
    Energy::SetLastTimeLaunched(startedAt);
    Energy::SetTimeStock(stock);
  }
  // A new run starting at `now`.
  Energy* Start(std::int64_t now) {
    fakeNow = now;
    engine::GameObject* go = engine::GameObject::Create("Energy");
    label_ = go->AddComponent<engine::Text>();
    auto* energy = go->AddComponent<Energy>();
    energy->label = label_;
    Step();
    return energy;
  }
  engine::Text* label_ = nullptr;
};

TEST_F(EnergyTest, ClosedTimeRefillsOneUnitPerPeriodAndTheRestCarriesOver) {
  struct Case {
    int before;
    std::int64_t closed;
    int after;
    std::int64_t stockLeft;
  };
  // In the second row 120 minutes are worth four units, but only one fits below 30. The surplus
  // time is dropped, not kept as stock.
  const Case cases[] = {
      {10, 95 * kMinute, 13, 5 * kMinute},   // three periods and five minutes
      {29, 120 * kMinute, 30, 0},            // stops at the maximum
      {10, 29 * kMinute, 10, 29 * kMinute},  // not a whole period yet
      {10, -60 * kMinute, 10, -60 * kMinute},  // the clock went back: nothing earned
  };
  for (const Case& c : cases) {
    LastRun(c.before, kEvening);
    Energy* energy = Start(kEvening + c.closed);
    EXPECT_EQ(energy->count(), c.after) << c.closed / kMinute << " min";
    EXPECT_EQ(Store().GetInt("energy"), c.after);
    EXPECT_EQ(Energy::TimeStock(), c.stockLeft) << c.closed / kMinute << " min";
    // The start time moves on even when the clock went back; otherwise the same closed time would
    // be counted again.
    EXPECT_EQ(Energy::LastTimeLaunched(), kEvening + c.closed);
    EXPECT_EQ(label_->text(), std::to_string(c.after) + " / 30");
    // The old component has to go first, since a second Energy removes itself while one is alive.
    engine::Destroy(&energy->gameObject());
    Step();
  }
}

TEST_F(EnergyTest, ANegativeStockMustBeMadeUpBeforeEnergyIsEarnedAgain) {
  LastRun(5, kEvening, -60 * kMinute);
  Energy* energy = Start(kEvening + 80 * kMinute);  // 20 minutes in hand: no unit yet
  EXPECT_EQ(energy->count(), 5);
  EXPECT_EQ(Energy::TimeStock(), 20 * kMinute);
}

TEST_F(EnergyTest, TheVeryFirstStartIsFull) {
  Energy* energy = Start(kEvening);
  EXPECT_EQ(energy->count(), 30);
  EXPECT_EQ(label_->text(), "30 / 30");
  // Only the range is checked: whatever is left over must be less than one period.
  EXPECT_GE(Energy::TimeStock(), 0);
  EXPECT_LT(Energy::TimeStock(), 30 * kMinute);
}

TEST_F(EnergyTest, ChangesClampToTheBoundsAndAreSavedAtOnce) {
  LastRun(3, kEvening);
  Energy* energy = Start(kEvening);
  energy->ChangeEnergy(-5);
  EXPECT_EQ(energy->count(), 0);
  EXPECT_EQ(Store().GetInt("energy"), 0);
  energy->ChangeEnergy(100);
  EXPECT_EQ(energy->count(), 30);
  EXPECT_EQ(Store().GetInt("energy"), 30);
}

TEST_F(EnergyTest, ASecondEnergyRemovesItselfAndTheFirstSurvivesSceneLoads) {
  Energy* first = Start(kEvening);
  engine::GameObject* other = engine::GameObject::Create("Energy2");
  other->AddComponent<Energy>();
  Step();
  EXPECT_EQ(Energy::Instance(), first);
  // Only the component is removed; its object stays.
  EXPECT_EQ(other->GetComponent<Energy>(), nullptr);
  EXPECT_EQ(first->gameObject().scene(), &runtime_.scenes().persistentScene());
}

TEST_F(EnergyTest, ATickCountThatIsNotANumberReadsAsAFirstStart) {
  // The tick count is stored as text, so it can hold something unreadable. That is logged with its
  // key and value and treated as no earlier launch.
  Store().SetString("lastTimeLaunch", "yesterday");
  Energy* energy = Start(kEvening);
  EXPECT_EQ(energy->count(), 30);
  EXPECT_TRUE(log_.Contains("'lastTimeLaunch' holds 'yesterday'"));
}

}  // namespace
