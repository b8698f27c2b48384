/*
 * Adds three console commands for looking at and driving the UI from text. Each handler returns
 * its answer as a string and reports failure by throwing ConsoleError. The commands that depend on
 * positions run a layout first, so that they see the current arrangement rather than that of the
 * last frame.
 */
#include "engine/ui/UiCommands.h"

#include <cstdio>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

bool IsWidget(const Component& c) {
  return dynamic_cast<const Canvas*>(&c) || dynamic_cast<const Graphic*>(&c) || dynamic_cast<const Selectable*>(&c) ||
         dynamic_cast<const ScrollRect*>(&c) || dynamic_cast<const LayoutGroup*>(&c);
}

std::string RectText(const Rect& r) {
  // The buffer bounds the text: snprintf cuts off anything longer and still terminates it. A
  // typical result is "10.0 20.5 100.0 40.0".
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.1f %.1f %.1f %.1f", r.x, r.y, r.width, r.height);
  return buf;
}

// Appends one line per widget component, so an object with both an Image and a Button gives two
// lines with the same rectangle. Parents come before their children.
void DumpObject(const GameObject& object, const Canvas& canvas, std::string& out) {
  const std::string rect = RectText(FrameOf(object).rect);
  for (const auto& c : object.components()) {
    if (c->IsDestroyed() || !IsWidget(*c)) continue;
    if (!out.empty()) out += '\n';
    out += object.Path() + " " + std::string(c->TypeName()) + " order " + std::to_string(canvas.sortingOrder) +
           " rect " + rect;
    if (!c->isActiveAndEnabled()) out += " (disabled)";
  }
  for (const Transform* child : object.transform().children()) {
    const GameObject& next = child->gameObject();
    if (!next.activeInHierarchy()) continue;
    // An enabled nested canvas is in the list that "ui dump" loops over, so walking into it here
    // would print its widgets twice.
    if (const Canvas* nested = next.GetComponent<Canvas>(); nested && nested->enabled()) continue;
    DumpObject(next, canvas, out);
  }
}

// Either returns a live object or throws, so callers need no null check.
GameObject& FindObject(const ConsoleArgs& args, std::string_view usage) {
  if (args.rest.empty()) throw ConsoleError("usage: " + std::string(usage));
  GameObject* object = GameObject::Find(args.rest);
  if (object == nullptr) throw ConsoleError("no active object '" + args.rest + "'");
  return *object;
}

}  // namespace

void RegisterUiCommands() {
  Console::Register("ui dump", "", [](const ConsoleArgs&) -> std::string {
    UiSystem& ui = Runtime::Current().System<UiSystem>();
    ui.Layout();
    std::string out;
    for (const Canvas* canvas : ui.ActiveCanvases()) DumpObject(canvas->gameObject(), *canvas, out);
    return out.empty() ? "no active canvas" : out;
  });
  Console::Register("ui click", "PATH", [](const ConsoleArgs& args) -> std::string {
    GameObject& object = FindObject(args, "ui click PATH");
    // The path is read before the click, because a click callback may destroy the object and the
    // answer still needs its name.
    const std::string path = object.Path();
    UiSystem& ui = Runtime::Current().System<UiSystem>();
    ui.Layout();
    if (!ui.Click(object)) throw ConsoleError("'" + path + "' takes no clicks (hidden, not interactable or no widget)");
    return "clicked " + path;
  });
  Console::Register("ui text", "PATH", [](const ConsoleArgs& args) -> std::string {
    GameObject& object = FindObject(args, "ui text PATH");
    // The input field is asked first, so an object that has both components answers with the
    // field's text.
    if (const InputField* field = object.GetComponent<InputField>()) return field->text();
    if (const Text* text = object.GetComponent<Text>()) return text->text();
    throw ConsoleError("'" + object.Path() + "' has no text");
  });
}

}  // namespace engine
