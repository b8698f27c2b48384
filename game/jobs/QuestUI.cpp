/*
 * Shows the current quest on screen by following the events of RuxQuestSystem. An available quest
 * brings up its button, a started one the info button and whichever counters apply, and a
 * completed one hides these and posts a notification. Update refreshes the visible counters from
 * the system's static fields. The buttons open the shared dialog window, whose answers go back to
 * RuxQuestSystem.
 */
#include "game/jobs/QuestUI.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/jobs/RuxDialogWindow.h"
#include "game/jobs/RuxQuestSystem.h"
#include "game/locale/XLocalization.h"
#include "game/ui/SendMsgAndroidUtil.h"
#include "game/ui/UINotification.h"

namespace game {

void QuestUI::Fields(engine::FieldVisitor& v) {
  v("questButton", questButton);
  v("infoButton", infoButton);
  v("enemyText", enemyText);
  v("timeText", timeText);
  v("doneText", doneText);
}

std::string QuestUI::EnemyLine(const std::string& label, int enemies) {
  return label + " : " + std::to_string(enemies);
}

std::string QuestUI::TimeLine(const std::string& label, float seconds) {
  // Negative time is clamped to zero and the rest rounded to whole milliseconds before the split:
  // 65.4 seconds becomes 65400 and prints "01 : 05". Hours are not shown, so 3725 seconds prints
  // "02 : 05".
  const auto ms = static_cast<std::int64_t>(std::llround(std::max(0.0, static_cast<double>(seconds)) * 1000.0));
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d : %02d", static_cast<int>(ms / 60000 % 60),
                static_cast<int>(ms / 1000 % 60));
  return label + " : " + digits;
}

// Accepts null, so callers can pass widgets that the scene does not provide.
void QuestUI::SetShown(engine::Component* widget, bool shown) {
  if (widget != nullptr) widget->gameObject().SetActive(shown);
}

bool QuestUI::Shown(const engine::Component* widget) { return widget != nullptr && widget->gameObject().activeSelf(); }

void QuestUI::Start() {
  // These fields hold the texts to look up until here and the translations afterwards, which
  // spares Update a lookup on each frame.
  completeMsg = XLocalization::Get(completeMsg);
  failedMsg = XLocalization::Get(failedMsg);
  enemiesLeft = XLocalization::Get(enemiesLeft);
  timeLeft = XLocalization::Get(timeLeft);
  available_ = RuxQuestSystem::OnQuestAvaibaile.Subscribe([this] { OnQuestAvailable(); });
  started_ = RuxQuestSystem::OnQuestStarted.Subscribe([this] { OnQuestStarted(); });
  completed_ = RuxQuestSystem::OnQuestCompleted.Subscribe([this](bool success) { OnQuestCompleted(success); });
  if (engine::Button* button = questButton.Get())
    questClick_ = button->onClick.Subscribe([this] { QuestButton_OnClick(); });
  if (engine::Button* button = infoButton.Get())
    infoClick_ = button->onClick.Subscribe([this] { InfoButton_OnClick(); });
  // The casts give the list one element type, since the widgets are of different classes. All five
  // stay hidden until an event shows them.
  for (engine::Component* widget :
       {static_cast<engine::Component*>(questButton.Get()), static_cast<engine::Component*>(infoButton.Get()),
        static_cast<engine::Component*>(enemyText.Get()), static_cast<engine::Component*>(timeText.Get()),
        static_cast<engine::Component*>(doneText.Get())})
    SetShown(widget, false);
}

void QuestUI::OnQuestAvailable() {
  SetShown(questButton.Get(), true);
  // A quest without an icon leaves the button's present picture in place.
  if (RuxQuestSystem::curQuestIcon && questButton) {
    if (auto* image = questButton->GetComponent<engine::Image>()) image->sprite = RuxQuestSystem::curQuestIcon;
  }
  SetShown(timeText.Get(), false);
  SetShown(enemyText.Get(), false);
}

void QuestUI::OnQuestStarted() {
  SetShown(questButton.Get(), false);
  SetShown(infoButton.Get(), true);
  // Whether a counter appears is decided once, at the start: a quest with no time or no enemies
  // gets no line for it.
  SetShown(timeText.Get(), RuxQuestSystem::curQuestTime > 0.0f);
  SetShown(enemyText.Get(), RuxQuestSystem::curQuestEnemies > 0);
}

void QuestUI::Update() {
  // The visibility set at the start also decides what is refreshed, so hidden labels cost no text
  // building.
  if (engine::Text* label = enemyText.Get(); Shown(label))
    label->SetText(EnemyLine(enemiesLeft, RuxQuestSystem::curQuestEnemies));
  if (engine::Text* label = timeText.Get(); Shown(label))
    label->SetText(TimeLine(timeLeft, RuxQuestSystem::curQuestTime));
}

void QuestUI::OnQuestCompleted(bool success) {
  UINotification::ShowNotification(&RuxQuestSystem::curQuestIcon, success ? completeMsg : failedMsg, 3.0f, false,
                                   nullptr, UINotificationParameters::TopSmall());
  SetShown(timeText.Get(), false);
  SetShown(enemyText.Get(), false);
  SetShown(infoButton.Get(), false);
  engine::Text* label = doneText.Get();
  // A failed quest gets the notification alone. The ending text is for success, and needs a label
  // to hold it.
  if (!success || label == nullptr) return;
  label->SetText(XLocalization::Get(RuxQuestSystem::curQuestEndingText));
  SetShown(label, true);
  // Cancels a hide still pending from an earlier quest, which would otherwise cut this text short.
  CancelInvoke("HideDoneText");
  Invoke(
      "HideDoneText", [this] { SetShown(doneText.Get(), false); }, kDoneTextSeconds);
}

void QuestUI::QuestButton_OnClick() {
  SendMsgAndroidUtil::Instance().ClickOpenUIBtn("DialogWindow", true);
  RuxDialogWindow::Show(
      XLocalization::Get(RuxQuestSystem::curQuestName), XLocalization::Get(RuxQuestSystem::curQuestDescr),
      RuxQuestSystem::curGoldAd, RuxQuestSystem::curXPAd, [this] { AcceptQuestButton_OnClick(); },
      [this] { DeclineQuestButton_OnClick(); });
}

// Opens the same dialog for reading: confirming only writes a log line, and there is no decline
// action.
void QuestUI::InfoButton_OnClick() {
  RuxDialogWindow::Show(
      XLocalization::Get(RuxQuestSystem::curQuestName), XLocalization::Get(RuxQuestSystem::curQuestDescr),
      RuxQuestSystem::curGoldAd, RuxQuestSystem::curXPAd, [] { engine::Log::Info("info_button"); }, nullptr);
}

// The returned result is not used here. The widgets change in OnQuestStarted, so they follow the
// event and not the click.
void QuestUI::AcceptQuestButton_OnClick() { RuxQuestSystem::AcceptQuest(); }

void QuestUI::DeclineQuestButton_OnClick() { RuxQuestSystem::DeclineQuest(); }

}  // namespace game
