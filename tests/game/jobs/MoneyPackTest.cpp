// A pack of money lying by the player: taken with a clink of coins.

#include <string>

#include "app/Modules.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/KeyValueStore.h"
#include "game/character/ThirdPersonCharacter.h"
#include "game/character/ThirdPersonUserControl.h"
#include "game/jobs/MoneyPachka.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/AppInfo.h"
#include "game/progress/CharParameters.h"
#include "tests/engine/core/TestSupport.h"
#include "tests/game/character/movement/HumanoidTestBody.h"

namespace {

using engine::Vector3;

class MoneyPackSound : public coretest::RuntimeTest {
protected:
  MoneyPackSound() {
    app::RegisterModules();
    engine::KeyValueStore::OpenInMemory();
    game::AchievementsManager::Unload();
    game::AppInfo::Reload();
    engine::GameObject* ground = engine::GameObject::Create("Terrain");
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->SetSize({100.0f, 1.0f, 100.0f});
    box->SetCenter({0.0f, -0.5f, 0.0f});
    engine::GameObject* player = movetest::MakeHumanoidBody("Player", Vector3(0.0f), {.inactive = true});
    player->AddComponent<game::ThirdPersonCharacter>();
    player->AddComponent<game::CharParameters>();
    player->AddComponent<game::ThirdPersonUserControl>();
    player->SetActive(true);
    player_ = player;
  }
  ~MoneyPackSound() override {
    game::AchievementsManager::OnLevelUp.Clear();
    game::AchievementsManager::OnUnlock.Clear();
  }
  // The sounds of the scene that play a clip of this name on their own.
  static std::vector<engine::AudioSource*> Playing(const std::string& clip) {
    std::vector<engine::AudioSource*> found;
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>()) {
      if (source->clip() != nullptr && source->clip()->name() == clip && source->isPlaying()) found.push_back(source);
    }
    return found;
  }
  engine::GameObject* Pack(const Vector3& at) {
    engine::GameObject* pack = engine::GameObject::Create("MoneyPickup");
    pack->transform().SetPosition(at);
    pack->AddComponent<game::MoneyPachka>();
    return pack;
  }
  engine::Ref<engine::GameObject> player_;
};

TEST_F(MoneyPackSound, APackBesideThePlayerIsTakenWithTheClinkOfCoinsAtTheEffectsVolume) {
  game::AppInfo::Instance().SetSoundVolume(0.4f);
  const int gold = game::AchievementsManager::CurrentGold();
  const engine::Ref<engine::GameObject> near(Pack(Vector3(0.5f, 0.1f, 0.0f)));
  const engine::Ref<engine::GameObject> far(Pack(Vector3(8.0f, 0.1f, 0.0f)));
  Step(1);
  EXPECT_TRUE(Playing("coins").empty());
  Step(121);  // the first look around comes after two seconds
  EXPECT_FALSE(near);
  EXPECT_TRUE(far);
  EXPECT_EQ(game::AchievementsManager::CurrentGold(), gold + 100);
  const std::vector<engine::AudioSource*> coins = Playing("coins");
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_FLOAT_EQ(coins[0]->volume(), 0.4f);
  EXPECT_LT(glm::distance(coins[0]->transform().position(), Vector3(0.5f, 0.1f, 0.0f)), 1e-4f);
}

// The pack looks for the player's controls as they are now: switched off
// (the player is driving) or with the character hidden, nobody takes it;
// back on, the next look does.
TEST_F(MoneyPackSound, APackIsTakenOnlyWhileThePlayersControlsAreOn) {
  auto* controls = player_->GetComponent<game::ThirdPersonUserControl>();
  const engine::Ref<engine::GameObject> pack(Pack(Vector3(0.5f, 0.1f, 0.0f)));
  // It looks at 2 s, 4 s and 6 s (steps 120, 240 and 360).
  controls->SetEnabled(false);
  Step(150);
  EXPECT_TRUE(pack);
  controls->SetEnabled(true);
  player_->SetActive(false);
  Step(100);
  EXPECT_TRUE(pack);
  player_->SetActive(true);
  Step(120);
  EXPECT_FALSE(pack);
}

}  // namespace
