#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TemplateRef.h"
#include "engine/ui/Sprite.h"
#include "game/combat/IQuestCompletion.h"

namespace game {

// The root of every quest template: its texts, time limit, enemy count and
// rewards. The job components inside the template end it through Completed.
class BaseQuest : public engine::Component, public IQuestCompletion {
public:
  // Localization keys of the quest's title, description and ending text.
  std::string name = "test";
  std::string descr = "test";
  std::string ending_text = "test";
  float time = 100.0f;  // seconds; 0 or less at the start means no limit
  int enames = 0;
  int gold = 0;
  int xp = 0;
  engine::Sprite icon;
  engine::TemplateRef endingComix;
  float startTime = 0.0f;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // Ends the quest once: a second report in the same frame (two job
  // components, or a job and the timer) would pay or count it twice.
  void Completed(bool vol) override;
  bool finished() const { return finished_; }

private:
  void ShowEndingComix();

  bool finished_ = false;
  // A hero who falls fails the quest he was on.
  engine::Subscription playerDied_;
};

}  // namespace game
