// Two runs of the same fight in one process play the same game: nothing a
// runtime leaves behind (object numbering, caches, instances) changes the
// next one.
#include <string>
#include <vector>

#include "engine/core/TemplateRef.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/Fire.h"
#include "tests/game/ai/AiTestSupport.h"

namespace {

struct Outcome {
  std::vector<engine::Vector3> positions;
  int awakeBodies = 0;
};

class Brawl : public aitest::AiTest {
public:
  void TestBody() override {}

  // A crowd on a grid with fires among it; every tenth fighter starts it and
  // the rest join in. Nobody dies, so every fighter is there to compare.
  Outcome Play() {
    for (int i = 0; i < 40; ++i) {
      const engine::Vector3 at(static_cast<float>(i % 8) * 2.5f - 9.0f, 0.0f, static_cast<float>(i / 8) * 2.5f - 6.0f);
      game::AIChar* fighter = MakeFighter("Fighter" + std::to_string(i), at, {.lifes = 1e9f});
      if (i % 10 == 0) fighter->FigthingOn();
    }
    const engine::TemplateRef fire{"effects/Fire"};
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* go =
          fire.Instantiate(engine::Vector3(static_cast<float>(i) * 5.0f - 7.0f, 0.0f, 0.0f), engine::kIdentityRotation);
      if (go != nullptr) go->GetComponent<game::Fire>()->lifeTime = 1e9f;
    }
    StepSeconds(8.0);
    Outcome outcome;
    engine::ForEachSceneObject([&](engine::GameObject& go) {
      if (go.name().rfind("Fighter", 0) == 0) outcome.positions.push_back(go.transform().position());
    });
    outcome.awakeBodies = engine::Physics::World().stats().awakeBodies;
    return outcome;
  }
};

TEST(RepeatRun, TheSameFightTwiceInOneProcessEndsTheSame) {
  Outcome first;
  {
    Brawl run;
    first = run.Play();
  }
  Brawl again;
  const Outcome second = again.Play();
  EXPECT_EQ(first.awakeBodies, second.awakeBodies);
  ASSERT_EQ(first.positions.size(), 40u);
  ASSERT_EQ(second.positions.size(), 40u);
  for (std::size_t i = 0; i < first.positions.size(); ++i) EXPECT_EQ(first.positions[i], second.positions[i]) << i;
}

}  // namespace
