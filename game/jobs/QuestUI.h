#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The quest panel: the quest button while a quest is offered; the info
// button, the enemy counter and the countdown while one runs; a notice
// and the ending text when it ends.
class QuestUI : public engine::Component {
public:
  static constexpr const char* sTamplate1 = "{0} : {1}";
  static constexpr const char* sTamplate2 = "{0} : {1} : {2}";
  static constexpr const char* sTamplate3 = "00";
  static constexpr float kDoneTextSeconds = 5.0f;

  engine::Ref<engine::Button> questButton;
  engine::Ref<engine::Button> infoButton;
  engine::Ref<engine::Text> enemyText;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Text> doneText;
  std::string completeMsg = "Quest completed";
  std::string failedMsg = "Quest failed";
  std::string enemiesLeft = "Enemies left";
  std::string timeLeft = "Time left";

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void OnQuestAvailable();
  void OnQuestStarted();
  void OnQuestCompleted(bool success);
  void QuestButton_OnClick();
  void InfoButton_OnClick();
  void AcceptQuestButton_OnClick();
  void DeclineQuestButton_OnClick();

  // "Time left : 01 : 05" for 65.4 s: minutes and seconds of the time
  // rounded to whole milliseconds; whole hours are not shown.
  static std::string TimeLine(const std::string& label, float seconds);
  static std::string EnemyLine(const std::string& label, int enemies);

private:
  static void SetShown(engine::Component* widget, bool shown);
  static bool Shown(const engine::Component* widget);

  engine::Subscription available_;
  engine::Subscription started_;
  engine::Subscription completed_;
  engine::Subscription questClick_;
  engine::Subscription infoClick_;
};

}  // namespace game
