/*
 * Checks the animator's Equals and NotEqual conditions on a float parameter against std::lround.
 * Each case builds a controller whose Idle state has one transition for either outcome, sets the
 * parameter, steps once and looks at which state was entered. Since exactly one of the two
 * conditions should hold, Idle is left in every case.
 */
#include <cmath>
#include <ostream>
#include <string>

#include "tests/engine/anim/AnimTestSupport.h"

namespace {

using animtest::AnimatorTest;

// Equals and NotEqual compare whole numbers, each side rounded half away
// from zero as std::lround does: values at and beside the halves, and
// beyond the range where a float still has a fraction.
struct WholeCase {
  float threshold;
  float value;
};

// GoogleTest finds this by its name and prints a failing case as the two numbers instead of raw
// bytes.
void PrintTo(const WholeCase& c, std::ostream* os) { *os << c.value << " against " << c.threshold; }

class WholeNumberCondition : public AnimatorTest, public ::testing::WithParamInterface<WholeCase> {};

TEST_P(WholeNumberCondition, RoundsBothSidesAsTheLibraryDoes) {
  const WholeCase c = GetParam();
  // std::to_string writes six decimals, which is exact here because every threshold is a whole
  // number.
  const std::string threshold = std::to_string(c.threshold);
  engine::Animator* a = MakeAnimator(R"({
    "clips": [ { "name": "A", "length": 1.0 } ],
    "parameters": [ { "name": "Gear", "type": "float" } ],
    "layers": [ { "name": "Base", "default": "Idle",
      "states": [ { "name": "Idle", "motion": "A" }, { "name": "Same", "motion": "A" }, { "name": "Other", "motion": "A" } ],
      "transitions": [
        { "from": "Idle", "to": "Same", "conditions": [{ "parameter": "Gear", "mode": "Equals", "threshold": )" +
                                     threshold + R"( }], "duration": 0 },
        { "from": "Idle", "to": "Other", "conditions": [{ "parameter": "Gear", "mode": "NotEqual", "threshold": )" +
                                     threshold + R"( }], "duration": 0 } ] } ]
  })");
  ASSERT_NE(a->runtimeController(), nullptr);
  a->SetFloat("Gear", c.value);
  // With a duration of 0 the new state is current after a single step.
  Step();
  const bool same = std::lround(c.value) == std::lround(c.threshold);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName(same ? "Same" : "Other"));
}

// 0.49999997 must give 0, though adding 0.5 to it as a float yields 1. 2.5 must give 3, where
// rounding half to even would give 2. From 8388608 (2 to the 23rd) floats are whole, and 8388609
// plus 0.5 would round to 8388610. Near 1e10 neighbouring floats lie 1024 apart, beyond the range
// of a 32-bit integer.
INSTANTIATE_TEST_SUITE_P(Cases, WholeNumberCondition,
                         ::testing::Values(WholeCase{2.0f, 1.5f}, WholeCase{2.0f, 1.4999999f},
                                           WholeCase{2.0f, 2.4999998f}, WholeCase{2.0f, 2.5f}, WholeCase{-2.0f, -1.5f},
                                           WholeCase{-2.0f, -2.5f}, WholeCase{-2.0f, -2.4999998f},
                                           WholeCase{0.0f, 0.5f}, WholeCase{0.0f, -0.5f}, WholeCase{0.0f, 0.49999997f},
                                           WholeCase{0.0f, -0.49999997f}, WholeCase{3.0f, 2.5f},
                                           WholeCase{8388609.0f, 8388609.0f}, WholeCase{8388609.0f, 8388608.0f},
                                           WholeCase{1e10f, 1e10f}, WholeCase{-1e10f, -1e10f + 1024.0f}));

}  // namespace
