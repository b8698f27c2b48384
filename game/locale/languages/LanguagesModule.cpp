/*
 * Ties the localization components to their registry names and adds two console commands that work
 * on the static text table.
 */
#include "game/locale/languages/LanguagesModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "game/locale/XLocalization.h"
#include "game/locale/languages/FontsManager.h"
#include "game/locale/languages/Languages.h"
#include "game/locale/languages/LocaLabel.h"
#include "game/locale/languages/XLocalize.h"

namespace game {
namespace {

void RegisterCommands() {
  engine::Console::Register("lang", "[NAME]", [](const engine::ConsoleArgs& a) -> std::string {
    if (a.size() == 0) return "language " + XLocalization::currentLanguage;
    a.Expect(1, "lang NAME");
    // Set rather than Choose: the switch is not saved as the player's choice.
    if (!Languages::Set(a.words[0])) {
      std::string names;
      // `names` is empty only before the first entry, so the list reads "English, Russian, …"
      // without a leading comma.
      for (std::string_view n : Languages::langMap) names += (names.empty() ? "" : ", ") + std::string(n);
      throw engine::ConsoleError("unknown language '" + a.words[0] + "' (one of " + names + ")");
    }
    return "language " + XLocalization::currentLanguage;
  });
  engine::Console::Register("loc", "KEY", [](const engine::ConsoleArgs& a) -> std::string {
    if (a.rest.empty()) throw engine::ConsoleError("usage: loc KEY");
    // Lets the command work before a language was set; the column is then the one langIndex holds.
    // A key without an entry is echoed back.
    XLocalization::Load();
    return XLocalization::Get(a.rest);
  });
}

}  // namespace

void RegisterGameLanguages() {
  engine::ComponentRegistry::Register<XLocalize>("XLocalize");
  engine::ComponentRegistry::Register<FontsManager>("FontsManager");
  engine::ComponentRegistry::Register<LocaLabel>("LocaLabel");
  RegisterCommands();
}

}  // namespace game
