/*
 * Drives the small labels and bars for experience, level, gold, parameters and the old balance.
 * Experience and level are read when shown, gold and parameters are polled each frame but redrawn
 * only on a change, and the balance runs on a timer.
 */
#include "game/meta/profile/Readouts.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/CharParameters.h"

namespace game {
namespace {

// An index past the last level is held at kLastLevel, so the caption still has a threshold at the
// top. PlayerLevels must be loaded first, as Caption() sees to.
int LevelEntry(int index) {
  return AchievementsManager::PlayerLevels[static_cast<std::size_t>(std::min(index, AchievementsManager::kLastLevel))];
}

void SetOwnText(const engine::Component& c, std::string text) {
  if (auto* label = c.GetComponent<engine::Text>()) label->SetText(std::move(text));
}

}  // namespace

float ExperienceFill(int xp, int floor, int next) {
  // Also keeps the division below away from zero.
  if (next <= floor) return 1.0f;
  // With 150 experience, floor 100 and next 300 this is 50 / 200 = 0.25.
  return std::clamp(static_cast<float>(xp - floor) / static_cast<float>(next - floor), 0.0f, 1.0f);
}

float ExperienceBarFill() {
  AchievementsManager::EnsureLoaded();
  return ExperienceFill(AchievementsManager::CurrentXP(), AchievementsManager::CurrentXPFloor(),
                        AchievementsManager::XPToNextLevel());
}

std::string TextCurExp::Caption() {
  AchievementsManager::EnsureLoaded();
  return std::to_string(AchievementsManager::CurrentXP()) + "/" +
         std::to_string(LevelEntry(AchievementsManager::CurrentLvl() + 1));
}

void TextCurExp::OnEnable() { SetOwnText(*this, Caption()); }

void TextCurLevel::OnEnable() { SetOwnText(*this, std::to_string(AchievementsManager::CurrentLvl())); }

void TextCurMoney::Update() {
  const int gold = AchievementsManager::CurrentGold();
  // any_ forces the first draw, whatever value shown_ starts with.
  if (any_ && gold == shown_) return;
  shown_ = gold;
  any_ = true;
  SetOwnText(*this, std::to_string(gold));
}

int TextCurMax::Shown(float value) { return engine::SaturatingInt(value * 10.0f); }

void TextCurMax::OnEnable() {
  // Forces the text to be written again on each showing, even if the number is the same.
  any_ = false;
  Update();
}

void TextCurMax::Update() {
  const CharParameters* params = CharParameters::inst();
  // Without a player the label keeps its last text.
  if (params == nullptr) return;
  const int shown = Shown(ParameterValue(*params, parameter_));
  if (any_ && shown == shown_) return;
  shown_ = shown;
  any_ = true;
  SetOwnText(*this, std::to_string(shown));
}

void ImageCurExp::OnEnable() {
  if (auto* bar = GetComponent<engine::Image>()) bar->SetFillAmount(ExperienceBarFill());
}

void ShowAddedExp::Fields(engine::FieldVisitor& v) {
  v("txt", txt);
  v("timeLast", timeLast);
}

void ShowAddedExp::Awake() {
  inst_ = this;
  if (!txt) txt = GetComponent<engine::Text>();
  if (engine::Text* label = txt.Get()) {
    label->SetText("");
    label->SetEnabled(false);
  }
}

void ShowAddedExp::ShowAddedExpText(int exp) {
  // Each gain restarts the second: one at 0.8 s after another keeps the label on until 1.8 s. The
  // new amount replaces the old one and is not added to it.
  timeLast = engine::Time::time();
  if (engine::Text* label = txt.Get()) {
    label->SetText("+" + std::to_string(exp));
    label->SetEnabled(true);
  }
}

void ShowAddedExp::Update() {
  engine::Text* label = txt.Get();
  if (label != nullptr && label->enabled() && engine::Time::time() - timeLast > 1.0f) label->SetEnabled(false);
}

void Balance::Fields(engine::FieldVisitor& v) { v("txt", txt); }

void Balance::Start() {
  if (!txt) txt = GetComponent<engine::Text>();
  // Must come before Show(), which would otherwise store the starting 1000 over the saved amount.
  // With nothing stored the balance becomes 0.
  balance = engine::KeyValueStore::Instance().GetInt(kKey, 0);
  Show();
  InvokeRepeating(
      "Show", [this] { Show(); }, 0.5f, 0.5f);
}

// Code that changes the static balance needs no further call: the timer's next step displays and
// stores it.
void Balance::Show() {
  if (engine::Text* label = txt.Get()) label->SetText(std::to_string(balance));
  engine::KeyValueStore::Instance().SetInt(kKey, balance);
}

}  // namespace game
