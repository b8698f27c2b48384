// A character's body is heard: blows that land and its footfalls.

#include "engine/audio/AudioSource.h"
#include "tests/game/character/movement/MovementTestSupport.h"

namespace {

using movetest::MovementTest;

class CharacterSound : public MovementTest {
protected:
  // How many sounds started on the character's own source over `frames`.
  // The character gets its source at its first sound.
  static bool Sounding(const game::ThirdPersonCharacter& tpc) {
    const auto* source = tpc.GetComponent<engine::AudioSource>();
    return source != nullptr && source->isPlaying();
  }
  int SoundsStarted(const game::ThirdPersonCharacter& tpc, int frames) {
    int started = 0;
    bool was = Sounding(tpc);
    for (int i = 0; i < frames; ++i) {
      Step(1, movetest::kFrame);
      const bool is = Sounding(tpc);
      if (is && !was) ++started;
      was = is;
    }
    return started;
  }
};

TEST_F(CharacterSound, ABlowThatLandsIsHeardAndOneIntoTheAirIsNot) {
  game::ThirdPersonCharacter* puncher = MakeCharacter("Puncher", {0, 0, 0});
  game::ThirdPersonCharacter* target = MakeCharacter("Target", {0, 0, 0.8f});
  Drive(puncher);
  Drive(target);
  Step(3, movetest::kFrame);
  puncher->MakeUdar();
  EXPECT_EQ(target->GetComponent<movetest::RecordingLife>()->blows.size(), 1u);
  EXPECT_TRUE(Sounding(*puncher));
  StepSeconds(1.0);
  ASSERT_FALSE(Sounding(*puncher));
  target->transform().SetPosition({0, 0, 5});
  Step(1, movetest::kFrame);
  puncher->MakeUdar();
  EXPECT_FALSE(Sounding(*puncher));
}

TEST_F(CharacterSound, AWalkerIsHeardAtEveryStepAndAStandingCharacterNever) {
  game::ThirdPersonCharacter* tpc = MakeCharacter("Walker", {0, 0, 0});
  movetest::Driver* driver = Drive(tpc);
  Step(10, movetest::kFrame);
  EXPECT_EQ(SoundsStarted(*tpc, 100), 0);
  driver->move = {0.0f, 0.0f, 0.5f};  // a walk: two steps to a one-second cycle
  Step(25, movetest::kFrame);         // into the stride
  const int steps = SoundsStarted(*tpc, 100);
  EXPECT_GE(steps, 3);
  EXPECT_LE(steps, 5);
  driver->move = {0.0f, 0.0f, 1.0f};  // a run steps faster
  Step(25, movetest::kFrame);
  EXPECT_GT(SoundsStarted(*tpc, 100), steps);
}

}  // namespace
