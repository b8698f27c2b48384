#pragma once

#include <string_view>

#include "engine/core/GameObject.h"

namespace engine {
class Canvas;
}  // namespace engine

namespace game {

// How the generic dialogs open: an instance of the window template at the
// top of the hierarchy, brought to the front, at unit scale and drawn last
// among its siblings. Null, with an error line, when the template cannot be
// loaded or has no canvas (the dialog is then not shown).
engine::GameObject* OpenWindowTemplate(std::string_view resource);

// The window's canvas: on its root object, else the first below it.
engine::Canvas* WindowCanvas(engine::GameObject& window);

// Every window that closes unregisters, then goes.
void CloseWindow(engine::GameObject& window);

// A window template opened for its controller T: null, with the window
// closed again, when the template holds none.
template <class T>
T* OpenWindowComponent(std::string_view resource) {
  engine::GameObject* window = OpenWindowTemplate(resource);
  if (window == nullptr) return nullptr;
  T* component = window->GetComponentInChildren<T>(true);
  if (component == nullptr) CloseWindow(*window);
  return component;
}

}  // namespace game
