/*
 * Puts the money pickup template in a movement scene and checks both ways it can leave: walked
 * over by a hero, who is paid 100 gold, or untouched until its time is up. The gold is read from
 * AchievementsManager's statics, which the fixture unloads before each test so that no payment
 * carries over.
 */
#include "engine/core/TemplateRef.h"
#include "game/character/ThirdPersonUserControl.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/CharParameters.h"
#include "tests/game/character/movement/MovementTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class MoneyPack : public movetest::MovementTest {
protected:
  MoneyPack() { game::AchievementsManager::Unload(); }
  GameObject* DropPack(const Vector3& at) {
    return engine::TemplateRef{"templates/MoneyPickup"}.Instantiate(at, engine::kIdentityRotation);
  }
  game::ThirdPersonCharacter* MakeHero() {
    game::ThirdPersonCharacter* hero = MakeCharacter("Hero", Vector3(0.0f));
    hero->gameObject().AddComponent<game::CharParameters>();
    hero->gameObject().AddComponent<game::ThirdPersonUserControl>();
    return hero;
  }
};

TEST_F(MoneyPack, TheHeroWalkingOverAPackIsPaidOnce) {
  game::ThirdPersonCharacter* hero = MakeHero();
  DropPack(Vector3(0.0f, 0.1f, 3.0f));
  Drive(hero)->move = Vector3(0.0f, 0.0f, 0.5f);
  StepSeconds(6.0);
  EXPECT_GT(hero->transform().position().z, 2.5f);  // it reached the pack
  EXPECT_EQ(game::AchievementsManager::CurrentGold(), 100);
  EXPECT_EQ(GameObject::Find("MoneyPickup"), nullptr);
}

TEST_F(MoneyPack, APackNobodyTouchesIsGoneAfterTwentySeconds) {
  MakeHero();
  DropPack(Vector3(0.0f, 0.1f, 30.0f));
  // 19.9 s and then 0.2 s more make 20.1 s, so the two looks stand on either side of the twenty
  // second limit.
  StepSeconds(19.9);
  EXPECT_NE(GameObject::Find("MoneyPickup"), nullptr);
  StepSeconds(0.2);
  EXPECT_EQ(GameObject::Find("MoneyPickup"), nullptr);
  EXPECT_EQ(game::AchievementsManager::CurrentGold(), 0);
}

}  // namespace
