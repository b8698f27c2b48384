#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ButtonClickHandler.h"
#include "game/meta/profile/ParameterUpgrade.h"

namespace game {

// An upgrade (`count` 1) or refund (`count` -1) button of the character
// screen for one parameter, pressed through the button on its object.
class ParamsEdit : public engine::ButtonClickHandler {
public:
  int count = 1;

  void Fields(engine::FieldVisitor& v) override;
  void Click();

protected:
  explicit ParamsEdit(UpgradableParameter parameter) : parameter_(parameter) {}
  void OnButtonClick() override { Click(); }

private:
  UpgradableParameter parameter_;
};

class ParamsEditHealth : public ParamsEdit {
public:
  ParamsEditHealth() : ParamsEdit(UpgradableParameter::Health) {}
};
class ParamsEditSpeed : public ParamsEdit {
public:
  ParamsEditSpeed() : ParamsEdit(UpgradableParameter::Speed) {}
};
class ParamsEditStamina : public ParamsEdit {
public:
  ParamsEditStamina() : ParamsEdit(UpgradableParameter::Stamina) {}
};
class ParamsEditStrangth : public ParamsEdit {
public:
  ParamsEditStrangth() : ParamsEdit(UpgradableParameter::Strength) {}
};

// The label of the unspent upgrade points. Showing it starts the refund
// window: `ParameterUpgrade::exp_zapas` takes the points at that moment.
class TextCurExpPoints : public engine::Component {
public:
  static TextCurExpPoints* inst() { return inst_.Get(); }

  void Awake() override;
  void OnEnable() override;
  void UpdVol();

private:
  static inline engine::Ref<TextCurExpPoints> inst_;
};

}  // namespace game
