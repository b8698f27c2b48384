#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"
#include "engine/ui/Sprite.h"

namespace game {

class BaseQuest;

// Offers quests one at a time: the fixed list in order, one per success
// (progress saved under "CurQuest"), then random draws from the second
// list. Waiting → offered → running → waiting; the pause between an end
// and the next offer is questInterval.
class RuxQuestSystem : public engine::Component {
public:
  static constexpr const char* kProgressKey = "CurQuest";

  std::vector<engine::TemplateRef> quests;
  std::vector<engine::TemplateRef> randomQuests;  // empty: none once the fixed list is used up
  float questInterval = 12.0f;
  // The template while offered, the live instance while running.
  engine::Ref<BaseQuest> curQuest;

  static RuxQuestSystem* inst() { return inst_.Get(); }

  // The read-only view of the current quest for the quest panel; these
  // and the events live for the whole run.
  static inline float questTimeStamp = 0.0f;
  static inline bool questIsReady = false;
  static inline std::string curQuestName;
  static inline std::string curQuestDescr;
  static inline std::string curQuestEndingText;
  static inline float curQuestTime = 0.0f;
  static inline int curQuestEnemies = 0;
  static inline int curGoldAd = 0;
  static inline int curXPAd = 0;
  static inline engine::Sprite curQuestIcon;
  static inline engine::Event<> OnQuestAvaibaile;
  static inline engine::Event<> OnQuestStarted;
  static inline engine::Event<bool> OnQuestCompleted;

  // Starts the offered quest. False, changing nothing, when no quest is
  // offered (nothing ready, or the quest already runs).
  static bool AcceptQuest();
  // The offer stays: the player may take it later.
  static void DeclineQuest() {}
  // Back to the program-start state (tests).
  static void ResetStatics();

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void QuestCompletedInter(bool result);
  int GetProgerss() const;
  bool running() const { return running_; }

private:
  void PrepareQuest();

  static inline engine::Ref<RuxQuestSystem> inst_;
  bool running_ = false;
};

}  // namespace game
