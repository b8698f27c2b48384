#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/meta/profile/ParameterUpgrade.h"

namespace game {

// How far the player is through the current level: 0 at the level's
// threshold, 1 at the next one; full at the last level, where the two are
// the same.
float ExperienceFill(int xp, int floor, int next);
// The same for the account as it is now.
float ExperienceBarFill();

// "XP/next threshold", read when shown.
class TextCurExp : public engine::Component {
public:
  void OnEnable() override;
  static std::string Caption();
};

// The level index as stored (0 at the first level), read when shown.
class TextCurLevel : public engine::Component {
public:
  void OnEnable() override;
};

// The gold, kept current every frame.
class TextCurMoney : public engine::Component {
public:
  void Update() override;

private:
  int shown_ = -1;
  bool any_ = false;
};

// A parameter × 10, cut to a whole number (speed 1.5 shows 15). Checked
// every frame rather than on a timer: the character screen pauses the
// game, and scaled timers do not run while it is open.
class TextCurMax : public engine::Component {
public:
  void OnEnable() override;
  void Update() override;
  static int Shown(float value);

protected:
  explicit TextCurMax(UpgradableParameter parameter) : parameter_(parameter) {}

private:
  UpgradableParameter parameter_;
  int shown_ = 0;
  bool any_ = false;
};

class TextCurMaxHealth : public TextCurMax {
public:
  TextCurMaxHealth() : TextCurMax(UpgradableParameter::Health) {}
};
class TextCurMaxSpeed : public TextCurMax {
public:
  TextCurMaxSpeed() : TextCurMax(UpgradableParameter::Speed) {}
};
class TextCurMaxStamina : public TextCurMax {
public:
  TextCurMaxStamina() : TextCurMax(UpgradableParameter::Stamina) {}
};
class TextCurMaxStrangth : public TextCurMax {
public:
  TextCurMaxStrangth() : TextCurMax(UpgradableParameter::Strength) {}
};

// The experience bar of the current level, filled when shown.
class ImageCurExp : public engine::Component {
public:
  void OnEnable() override;
};

// A "+N" label for gained experience that hides a second after it shows
// (the label is switched off, not its object, so the timer keeps running).
class ShowAddedExp : public engine::Component {
public:
  static ShowAddedExp* inst() { return inst_.Get(); }

  engine::Ref<engine::Text> txt;
  float timeLast = 0.0f;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void ShowAddedExpText(int exp);

private:
  static inline engine::Ref<ShowAddedExp> inst_;
};

// The legacy currency and its label; the stored "balance" replaces the
// starting 1000 on the first frame, and the label writes it back twice a
// second.
class Balance : public engine::Component {
public:
  static constexpr const char* kKey = "balance";
  static inline int balance = 1000;

  engine::Ref<engine::Text> txt;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

private:
  void Show();
};

}  // namespace game
