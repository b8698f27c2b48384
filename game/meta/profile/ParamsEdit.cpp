/*
 * Turns a button press into one upgrade or refund and redraws the points label only when it went
 * through. The label and the buttons meet in exp_zapas, which caps the refunds.
 */
#include "game/meta/profile/ParamsEdit.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/ui/Text.h"
#include "game/progress/CharParameters.h"

namespace game {

void ParamsEdit::Fields(engine::FieldVisitor& v) { v("count", count); }

void ParamsEdit::Click() {
  CharParameters* params = CharParameters::inst();
  if (params == nullptr || !ParameterUpgrade::Apply(*params, parameter_, count)) return;
  if (TextCurExpPoints* label = TextCurExpPoints::inst()) label->UpdVol();
}

void TextCurExpPoints::Awake() { inst_ = this; }

void TextCurExpPoints::OnEnable() {
  // Taken here and not in UpdVol(), which runs after each press: retaking it there would leave
  // nothing to refund.
  if (const CharParameters* params = CharParameters::inst()) ParameterUpgrade::exp_zapas = params->expirencePoints;
  UpdVol();
}

void TextCurExpPoints::UpdVol() {
  const CharParameters* params = CharParameters::inst();
  auto* text = GetComponent<engine::Text>();
  if (params != nullptr && text != nullptr) text->SetText(std::to_string(params->expirencePoints));
}

}  // namespace game
