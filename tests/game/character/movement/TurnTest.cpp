#include <glm/geometric.hpp>

#include "tests/game/character/movement/MovementTestSupport.h"

namespace {

using engine::Vector3;

class Turn : public movetest::MovementTest {};

// Whatever way the stick points, the character turns until it faces it:
// also straight back, where the sideways part of the move is 0.
TEST_F(Turn, ACharacterTurnsToFaceEveryDirectionOfItsMove) {
  struct Case {
    const char* name;
    Vector3 move;
  };
  const Case cases[] = {
      {"straight back", {0.0f, 0.0f, -1.0f}}, {"back and a little left", {-0.05f, 0.0f, -1.0f}},
      {"right", {1.0f, 0.0f, 0.0f}},          {"left", {-1.0f, 0.0f, 0.0f}},
      {"slightly right", {0.2f, 0.0f, 1.0f}},
  };
  float x = -150.0f;
  for (const Case& c : cases) {
    game::ThirdPersonCharacter* tpc = MakeCharacter(c.name, {x, 0.0f, 0.0f});
    x += 60.0f;
    Drive(tpc)->move = glm::normalize(c.move);
    StepSeconds(3.0);
    const Vector3 facing = tpc->transform().forward();
    EXPECT_GT(glm::dot(Vector3(facing.x, 0.0f, facing.z), glm::normalize(c.move)), 0.95f) << c.name;
  }
}

// A halting move straight back from rest still turns the character the
// whole way round, not by a sideways amount of nothing.
TEST_F(Turn, AMoveStraightBackTurnsAStandingCharacterAtOnce) {
  game::ThirdPersonCharacter* tpc = MakeCharacter("Walker", {0, 0, 0});
  Step(2, movetest::kFrame);
  const Vector3 before = tpc->transform().forward();
  tpc->Move(Vector3(0.0f, 0.0f, -1.0f), false, false);
  EXPECT_LT(glm::dot(tpc->transform().forward(), before), 0.99f);
}

}  // namespace
