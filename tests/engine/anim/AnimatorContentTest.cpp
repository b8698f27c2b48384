/*
 * Tests controllers as content: the humanoid controller loaded from its file, and small broken
 * ones parsed from inline text. The first tests pin the parameter names, types, default state and
 * attack events, then play a punch through the animator. The others cover caching, the error
 * reported for each kind of fault, and an animator whose controller is missing or is named in its
 * own field. The error counts rely on each test having a fresh log.
 */
#include <utility>

#include "engine/anim/AnimatorSystem.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace {

using animtest::AnimatorTest;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::LogLevel;

TEST_F(AnimatorTest, HumanoidControllerHasTheNamesTheCharactersUse) {
  auto c = AnimatorController::Load("anim/Humanoid");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
  const std::pair<const char*, AnimatorParameterType> expected[] = {
      {"Forward", AnimatorParameterType::Float},        {"Turn", AnimatorParameterType::Float},
      {"Jump", AnimatorParameterType::Float},           {"JumpLeg", AnimatorParameterType::Float},
      {"WeaponID", AnimatorParameterType::Float},       {"KickHand", AnimatorParameterType::Float},
      {"Crouch", AnimatorParameterType::Bool},          {"OnGround", AnimatorParameterType::Bool},
      {"Attack", AnimatorParameterType::Bool},          {"FlyMode", AnimatorParameterType::Bool},
      {"Reload", AnimatorParameterType::Bool},          {"GetUpFromBack", AnimatorParameterType::Bool},
      {"GetUpFromBelly", AnimatorParameterType::Bool},  {"MachineGunMode", AnimatorParameterType::Bool},
      {"KikFootType1", AnimatorParameterType::Trigger}, {"KikFootType2", AnimatorParameterType::Trigger},
      {"ResivePunch", AnimatorParameterType::Trigger}};
  // ParameterIndex gives a negative number for an unknown name, so the ASSERT must come before the
  // index is used.
  for (const auto& [name, type] : expected) {
    const int i = c->ParameterIndex(name);
    ASSERT_GE(i, 0) << name;
    EXPECT_EQ(c->parameters[i].type, type) << name;
  }
  // defaultState is an index into the layer's own states, not a name.
  EXPECT_EQ(c->layers.front().states[c->layers.front().defaultState].name, "Grounded");
  for (const char* attack : {"Punch", "Kick1", "Kick2"}) {
    const int clip = c->ClipIndex(attack);
    ASSERT_GE(clip, 0) << attack;
    // One event per attack clip means one hit per swing; the ASSERT also guards the access to
    // events[0] below.
    ASSERT_EQ(c->clips[clip].events.size(), 1u) << attack;
    EXPECT_EQ(c->clips[clip].events[0].function, "MakeUdar") << attack;
  }
}

TEST_F(AnimatorTest, HumanoidPunchHitsOnceAndDrivesKickHand) {
  body_ = animtest::MakeBody();
  engine::Animator* a = body_->AddComponent<engine::Animator>();
  a->SetController("anim/Humanoid");
  // The punch is looked for on the last layer, so a layer added after it in the controller would
  // break this test.
  const int top = a->layerCount() - 1;
  int hits = 0;
  float kickHandPeak = 0.0f;
  engine::Subscription s = a->AddEventHandler("MakeUdar", [&] { ++hits; });
  a->SetBool("Attack", true);
  for (int i = 0; i < 30; ++i) {  // 0.5 s: one punch up to and past its hit frame
    Step();
    // The peak is kept over all steps because the clip's curve may have fallen again by the last
    // one.
    kickHandPeak = std::max(kickHandPeak, a->GetFloat("KickHand"));
  }
  EXPECT_TRUE(a->IsPlayingClip(top));
  EXPECT_EQ(hits, 1);
  EXPECT_GT(kickHandPeak, 0.9f);
  a->SetBool("Attack", false);
  // One second is enough for the punch to end; with no clip on that layer, the parameter it drove
  // is back at 0.
  Step(60);
  EXPECT_FALSE(a->IsPlayingClip(top));
  EXPECT_FLOAT_EQ(a->GetFloat("KickHand"), 0.0f);
}

TEST_F(AnimatorTest, ControllersAreCachedPerRun) {
  auto& system = runtime_.System<engine::AnimatorSystem>();
  // The second request must hand back what the first one got, not a new load.
  EXPECT_EQ(system.Controller("anim/Humanoid"), system.Controller("anim/Humanoid"));
}

struct BrokenCase {
  // The text given to the parser.
  const char* json;
  // A part of the expected message, enough to tell this fault from the others.
  const char* reason;
};

class BrokenController : public AnimatorTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenController, IsRefusedWithTheFaultNamed) {
  EXPECT_EQ(AnimatorController::Parse("bad", GetParam().json), nullptr);
  // Exactly one error is allowed, so a fault must not set off a chain of further messages. The
  // ASSERT also guards the front() below.
  ASSERT_EQ(log_.Count(LogLevel::Error), 1);
  const std::string line = log_.Texts(LogLevel::Error).front();
  EXPECT_NE(line.find("animator controller 'bad'"), std::string::npos) << line;
  EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
}

// Apart from the first, each text is well-formed JSON with a single fault, so that the parser gets
// as far as the check meant. In the curve case "K" is not declared at all: a missing parameter is
// reported with the same words as one of another type.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenController,
    ::testing::Values(
        BrokenCase{"{ nope", "parse"},
        BrokenCase{R"({"parameters": [], "layers": [{"name": "L", "states": [{"name": "S", "motion": "Gone"}]}]})",
                   "unknown clip 'Gone'"},
        BrokenCase{R"({"parameters": [], "layers": [{"name": "L", "states": [{"name": "S"}],
                     "transitions": [{"from": "S", "to": "S", "conditions": [{"parameter": "Q"}]}]}]})",
                   "unknown parameter 'Q'"},
        BrokenCase{R"({"parameters": [], "layers": [{"name": "L", "states": [{"name": "S"}],
                     "transitions": [{"from": "S", "to": "T", "hasExitTime": true}]}]})",
                   "unknown state 'T'"},
        BrokenCase{R"({"clips": [{"name": "C", "bones": {"Tail": {"rot": [[0, 1, 2, 3]]}}}],
                     "parameters": [], "layers": [{"name": "L", "states": [{"name": "S"}]}]})",
                   "unknown bone 'Tail'"},
        BrokenCase{R"({"clips": [{"name": "C", "curves": {"K": [[0, 1]]}}],
                     "parameters": [], "layers": [{"name": "L", "states": [{"name": "S"}]}]})",
                   "not a float parameter"},
        BrokenCase{R"({"parameters": [], "layers": []})", "needs a layer"}));

TEST_F(AnimatorTest, MissingControllerLeavesTheAnimatorIdle) {
  engine::GameObject* body = animtest::MakeBody();
  engine::Animator* a = body->AddComponent<engine::Animator>();
  a->SetController("anim/NoSuchController");
  EXPECT_TRUE(log_.Contains("animator controller 'anim/NoSuchController' not found"));
  Step(5);
  // Layer 0 does not exist here, so the two queries below must answer false for an index out of
  // range.
  EXPECT_EQ(a->layerCount(), 0);
  EXPECT_FALSE(a->IsPlayingClip(0));
  EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
}

// A path past the short-string buffer lives on the heap, where reassigning
// the field Awake reads it from would free it under the loader's feet.
TEST_F(AnimatorTest, AwakeLoadsTheControllerNamedInItsOwnLongField) {
  const std::string path = "tests/anim/HumanoidController01";
  // An empty string's capacity is the size of the short-string buffer. The path has 31 characters;
  // should a library's buffer hold that many, the test stops here instead of passing without
  // testing anything.
  ASSERT_GT(path.size(), std::string().capacity());
  engine::GameObject* body = animtest::MakeBody();
  // The body is inactive while the component is added, so Awake runs only at SetActive(true), when
  // the field is already filled.
  body->SetActive(false);
  engine::Animator* a = body->AddComponent<engine::Animator>();
  a->controller = path;
  body->SetActive(true);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
  ASSERT_NE(a->runtimeController(), nullptr);
  EXPECT_EQ(a->controller, path);
  // Nothing in this test sets Forward, so the 0.5 comes from the loaded controller.
  EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 0.5f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
}

}  // namespace
