/*
 * Steps the story forward and creates the cut-scene template that belongs to each step. Start
 * restores the saved step, hides the player and his interface, and calls Work. From then on
 * QuestComplite advances the count, saves at two fixed steps and calls Work again, while
 * PlayerSwitchOn gives control back and advances the story as well.
 */
#include "game/jobs/QuestSystem.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Camera.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/CharParameters.h"

namespace game {

void QuestSystem::Fields(engine::FieldVisitor& v) { v("catScene", catScene); }

void QuestSystem::Start() {
  progress = engine::KeyValueStore::Instance().GetInt(kProgressKey);
  if (engine::GameObject* panel = engine::GameObject::Find("UserPanel")) {
    const auto& children = panel->transform().children();
    if (!children.empty()) {
      userUI = &children.front()->gameObject();
      userUI->SetActive(false);
    }
  }
  inst_ = this;
  // The references are taken before PlayerSwitchOff, which needs the player's, and are kept so
  // that PlayerSwitchOn can activate the same objects again.
  if (engine::Camera* camera = engine::Camera::main()) cameraMain = &camera->gameObject();
  if (CharParameters* player = CharParameters::inst()) playerMain = &player->gameObject();
  PlayerSwitchOff();
  Work();
}

void QuestSystem::PlayerSwitchOff() {
  if (engine::GameObject* player = playerMain.Get()) player->SetActive(false);
  if (engine::GameObject* ui = userUI.Get()) ui->SetActive(false);
}

void QuestSystem::PlayerSwitchOn() {
  if (engine::GameObject* camera = cameraMain.Get()) camera->SetActive(true);
  if (engine::GameObject* player = playerMain.Get()) player->SetActive(true);
  if (engine::GameObject* ui = userUI.Get()) ui->SetActive(true);
  QuestComplite();
}

void QuestSystem::PlayerSwitchOnInPos(engine::GameObject* pos) {
  PlayerSwitchOn();
  engine::GameObject* player = playerMain.Get();
  if (pos == nullptr || player == nullptr) return;
  player->transform().SetPositionAndRotation(pos->transform().position(), pos->transform().rotation());
}

void QuestSystem::QuestComplite() {
  progress += 1;
  AchievementsManager::AddProgress("1", progress);
  if (progress == kCheckpoint || progress == end_progress) {
    engine::KeyValueStore::Instance().SetInt(kProgressKey, progress);
    if (progress == end_progress) {
      if (!catScene.empty()) Create(catScene.size() - 1);
      // Returning skips Work, which at the end step would create entry 2 on top of the final
      // scene.
      return;
    }
  }
  Work();
}

void QuestSystem::Work() {
  if (progress == 0) {
    Create(0);
  } else if (progress >= 2 && progress <= 8) {
    // Entries lag one behind the steps because step 1 has none: step 2 uses entry 1, and step 8
    // uses entry 7.
    Create(static_cast<std::size_t>(progress - 1));
  } else if (progress == end_progress) {
    // A story loaded at its end starts where one loaded at the checkpoint does.
    Create(2);
  }
}

void QuestSystem::Create(std::size_t entry) {
  // An entry that is out of range or empty is passed over, and the step stays current with no new
  // scene.
  if (entry >= catScene.size() || !catScene[entry]) return;
  catScene[entry].Instantiate(engine::Vector3(0.0f), engine::kIdentityRotation);
}

}  // namespace game
