/*
 * Adds console commands that list the open windows and put up dialogs and notices. The listing
 * only reads UIManager's registry and returns it as text. The three commands that take TEXT throw
 * ConsoleError when it is empty or when nothing could be shown.
 */
#include "game/ui/WindowCommands.h"

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/ui/AlertWindow.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/UIManager.h"
#include "game/ui/UINotification.h"

namespace game {

void RegisterWindowCommands() {
  engine::Console::Register("ui windows", "", [](const engine::ConsoleArgs&) -> std::string {
    std::string out = "windows:";
    for (const engine::Ref<engine::Canvas>& entry : UIManager::Canvases()) {
      const engine::Canvas* canvas = entry.Get();
      if (canvas == nullptr) {
        // A window destroyed without UIManager::Remove stays in the registry until SetToFront or
        // Reset clears it out.
        out += "\n  (destroyed)";
        continue;
      }
      out += "\n  " + canvas->gameObject().Path() + " order " + std::to_string(canvas->sortingOrder);
      if (UIManager::isTopWindow(*canvas)) out += " (top)";
    }
    if (UIManager::Canvases().empty()) out += " none";
    // Printed apart from the list because the two can differ: a window just removed has left the
    // list but stays on top until the end of the frame.
    const engine::Canvas* top = UIManager::TopCanvas();
    out += "\ntop: " + (top ? top->gameObject().Path() : std::string("none"));
    return out;
  });
  engine::Console::Register("ui alert", "TEXT", [](const engine::ConsoleArgs& a) -> std::string {
    if (a.rest.empty()) throw engine::ConsoleError("usage: ui alert TEXT");
    if (AlertWindow::Show(a.rest) == nullptr) throw engine::ConsoleError("the alert template is missing");
    return "alert shown";
  });
  engine::Console::Register("ui dialog", "TEXT", [](const engine::ConsoleArgs& a) -> std::string {
    if (a.rest.empty()) throw engine::ConsoleError("usage: ui dialog TEXT");
    if (DialogWindow::Show(a.rest, nullptr, nullptr) == nullptr) {
      throw engine::ConsoleError("the dialog template is missing");
    }
    return "dialog shown";
  });
  engine::Console::Register("notify", "TEXT", [](const engine::ConsoleArgs& a) -> std::string {
    if (a.rest.empty()) throw engine::ConsoleError("usage: notify TEXT");
    // No icon, no click handler, and a touch elsewhere does not close it: it goes after 3 s of
    // game time or when its panel is tapped.
    UINotification* notice =
        UINotification::ShowNotification(nullptr, a.rest, 3.0f, false, nullptr, UINotificationParameters::TopSmall());
    if (notice == nullptr) throw engine::ConsoleError("the notification template is missing");
    return "notification " + notice->gameObject().Path();
  });
}

}  // namespace game
