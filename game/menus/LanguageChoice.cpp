/*
 * Steps the game's language back or forth through Languages::langMap and shows the result in the
 * label. The two buttons are subscribed while the component is enabled; Step() hands the neighbour
 * to Languages::Choose(), and ShowCurrent() then reads the current language back.
 */
#include "game/menus/LanguageChoice.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/locale/XLocalization.h"
#include "game/locale/languages/Languages.h"

namespace game {

void LanguageChoice::Fields(engine::FieldVisitor& v) {
  v("previous", previous);
  v("next", next);
  v("label", label);
}

void LanguageChoice::OnEnable() {
  if (engine::Button* button = previous.Get()) previous_ = button->onClick.Subscribe([this] { Step(-1); });
  if (engine::Button* button = next.Get()) next_ = button->onClick.Subscribe([this] { Step(1); });
  ShowCurrent();
}

void LanguageChoice::OnDisable() {
  previous_.Cancel();
  next_.Cancel();
}

void LanguageChoice::Step(int by) {
  const int count = static_cast<int>(Languages::langMap.size());
  const int current = std::max(Languages::IndexOf(XLocalization::currentLanguage), 0);
  // Adding count before the second % keeps a step back from going negative: with nine languages,
  // -1 from index 0 gives -1, then 8.
  const int chosen = ((current + by) % count + count) % count;
  Languages::Choose(Languages::langMap[static_cast<std::size_t>(chosen)]);
  ShowCurrent();
}

// Each language under its own name, so a player who cannot read the
// current one still finds theirs.
void LanguageChoice::ShowCurrent() {
  // Indexed by Languages::IndexOf(), so the names must follow the order of langMap; a new language
  // needs its name at the same place.
  static constexpr const char* kOwnNames[] = {"English", "Русский",   "Español",  "中文",  "Deutsch",
                                              "Français", "Português", "Italiano", "日本語"};
  const int index = Languages::IndexOf(XLocalization::currentLanguage);
  if (engine::Text* text = label.Get()) text->SetText(index >= 0 ? kOwnNames[index] : XLocalization::currentLanguage);
}

}  // namespace game
