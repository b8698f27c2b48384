/*
 * Fills the text component on the same object once, at Start, so a textKey changed later does not
 * alter the label.
 */
#include "game/locale/languages/LocaLabel.h"

#include "engine/core/Fields.h"
#include "engine/ui/Text.h"
#include "game/locale/languages/Localization.h"

namespace game {

void LocaLabel::Fields(engine::FieldVisitor& v) { v("textKey", textKey); }

void LocaLabel::Start() {
  if (engine::Text* text = GetComponent<engine::Text>()) text->SetText(Localization::getText(textKey));
}

}  // namespace game
