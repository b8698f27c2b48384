/*
 * Runs one quest to a single end. The timer, the player's death and the jobs' reports all lead to
 * QuestCompletedInter and the removal of the quest object, and `finished_` lets only the first of
 * them through. Gold, XP and the ending comix come only with a success reported to Completed.
 */
#include "game/jobs/BaseQuest.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/character/CharLife.h"
#include "game/jobs/RuxQuestSystem.h"
#include "game/progress/AchievementsManager.h"

namespace game {

void BaseQuest::Fields(engine::FieldVisitor& v) {
  v("name", name);
  v("descr", descr);
  v("ending_text", ending_text);
  v("time", time);
  v("enames", enames);
  v("gold", gold);
  v("xp", xp);
  v("icon", icon);
  v("endingComix", endingComix);
}

void BaseQuest::Start() {
  // Keeps the limit as loaded, because `time` itself counts down; Update reads this copy to
  // recognise a quest without a limit.
  startTime = time;
  playerDied_ = CharLife::OnPlayerDied.Subscribe([this](CharLife&) { Completed(false); });
}

void BaseQuest::Update() {
  if (startTime <= 0.0f || finished_) return;
  time -= engine::Time::deltaTime();
  if (time >= 0.0f) return;
  finished_ = true;
  if (RuxQuestSystem* system = RuxQuestSystem::inst()) system->QuestCompletedInter(false);
  engine::Destroy(&gameObject());
}

void BaseQuest::Completed(bool vol) {
  if (finished_) return;
  // Set before the quest system is told, so a report made from within that call returns at once.
  finished_ = true;
  if (RuxQuestSystem* system = RuxQuestSystem::inst()) system->QuestCompletedInter(vol);
  // The rewards and the comix are still read from members below, so this relies on Destroy not
  // freeing the object on the spot.
  engine::Destroy(&gameObject());
  if (!vol) return;
  AchievementsManager::AddGold(gold);
  if (xp > 0) AchievementsManager::AddXP(xp);
  ShowEndingComix();
}

void BaseQuest::ShowEndingComix() {
  if (!endingComix) return;
  engine::GameObject* panel = engine::GameObject::Find("UserPanel");
  engine::GameObject* comix = endingComix.Instantiate(engine::Vector3(0.0f), engine::Quaternion(1, 0, 0, 0),
                                                      panel ? &panel->transform() : nullptr);
  if (comix == nullptr) return;
  comix->transform().SetLocalScale(engine::Vector3(1.0f));
  if (auto* rect = comix->GetComponent<engine::RectTransform>()) {
    rect->SetOffsetMin(engine::Vector2(0.0f));
    rect->SetOffsetMax(engine::Vector2(0.0f));
  }
}

}  // namespace game
