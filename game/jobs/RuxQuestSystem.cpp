/*
 * Turns a timer into an offer and an accepted offer into a live quest. PrepareQuest copies the
 * chosen template's data into the static view, AcceptQuest swaps curQuest from template to
 * instance, Update mirrors the instance's time and enemy count, and QuestCompletedInter restarts
 * the timer. While curQuest is set no new offer is made, so the next one needs both the interval
 * over and the old quest object gone.
 */
#include "game/jobs/RuxQuestSystem.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyValueStore.h"
#include "game/jobs/BaseQuest.h"
#include "game/progress/AchievementsManager.h"

namespace game {

void RuxQuestSystem::Fields(engine::FieldVisitor& v) {
  v("quests", quests);
  v("randomQuests", randomQuests);
  v("questInterval", questInterval);
}

// Saved progress and the component's own fields are left alone.
void RuxQuestSystem::ResetStatics() {
  inst_.Reset();
  questTimeStamp = 0.0f;
  questIsReady = false;
  curQuestName.clear();
  curQuestDescr.clear();
  curQuestEndingText.clear();
  curQuestTime = 0.0f;
  curQuestEnemies = 0;
  curGoldAd = 0;
  curXPAd = 0;
  curQuestIcon = {};
  OnQuestAvaibaile.Clear();
  OnQuestStarted.Clear();
  OnQuestCompleted.Clear();
}

void RuxQuestSystem::Start() {
  inst_ = this;
  // Counting from now makes the first offer wait a full interval too.
  questTimeStamp = engine::Time::time();
  questIsReady = false;
}

void RuxQuestSystem::Update() {
  // Holds for an offered template as well as a running instance, so an offer stands until it is
  // taken.
  if (const BaseQuest* quest = curQuest.Get()) {
    curQuestTime = quest->time;
    curQuestEnemies = quest->enames;
    return;
  }
  running_ = false;
  if (!questIsReady && engine::Time::time() > questTimeStamp + questInterval) PrepareQuest();
}

int RuxQuestSystem::GetProgerss() const { return engine::KeyValueStore::Instance().GetInt(kProgressKey); }

void RuxQuestSystem::PrepareQuest() {
  // A failed attempt is retried one interval later.
  questTimeStamp = engine::Time::time();
  const int c = GetProgerss();
  const engine::TemplateRef* entry = nullptr;
  // With 3 fixed quests, progress 0 to 2 picks from the list and 3 draws at random. The cast to
  // int makes an empty list give -1; unsigned, it would wrap to a huge number.
  if (c > static_cast<int>(quests.size()) - 1) {
    if (randomQuests.empty()) return;
    entry = &randomQuests[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(randomQuests.size())))];
  } else {
    if (c < 0) return;
    entry = &quests[static_cast<std::size_t>(c)];
  }
  engine::GameObject* prototype = *entry ? entry->Prototype() : nullptr;
  BaseQuest* quest = prototype != nullptr ? prototype->GetComponent<BaseQuest>() : nullptr;
  if (quest == nullptr) return;
  curQuest = quest;
  curQuestName = quest->name;
  curQuestDescr = quest->descr;
  curQuestEndingText = quest->ending_text;
  curQuestTime = quest->time;
  curQuestEnemies = quest->enames;
  curQuestIcon = quest->icon;
  curGoldAd = quest->gold;
  curXPAd = quest->xp;
  questIsReady = true;
  running_ = false;
  OnQuestAvaibaile.Raise();
}

bool RuxQuestSystem::AcceptQuest() {
  RuxQuestSystem* system = inst();
  // questIsReady stays true while a quest runs, so running_ is what rejects a second accept.
  if (system == nullptr || system->running_ || !questIsReady) return false;
  const BaseQuest* offered = system->curQuest.Get();
  if (offered == nullptr) return false;
  engine::GameObject* copy =
      engine::Instantiate(offered->gameObject(), engine::Vector3(0.0f), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  BaseQuest* live = copy != nullptr ? copy->GetComponent<BaseQuest>() : nullptr;
  if (live == nullptr) return false;
  // Set before the event, so listeners already find the live quest and running() true.
  system->curQuest = live;
  system->running_ = true;
  OnQuestStarted.Raise();
  return true;
}

void RuxQuestSystem::QuestCompletedInter(bool result) {
  // A failure leaves the progress as it was, so the same fixed quest is offered again.
  if (result) {
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    store.SetInt(kProgressKey, store.GetInt(kProgressKey) + 1);
    AchievementsManager::AddProgress("quests", 1);
  }
  questTimeStamp = engine::Time::time();
  questIsReady = false;
  OnQuestCompleted.Raise(result);
}

}  // namespace game
