/*
 * Opens a window from a template and closes it again, keeping UIManager's registry in step with
 * both.
 */
#include "game/ui/WindowTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "game/ui/UIManager.h"

namespace game {

engine::Canvas* WindowCanvas(engine::GameObject& window) { return window.GetComponentInChildren<engine::Canvas>(true); }

engine::GameObject* OpenWindowTemplate(std::string_view resource) {
  engine::GameObject* prototype = engine::Resources::LoadTemplate(resource);
  if (prototype == nullptr) {
    engine::Log::Error("window template '" + std::string(resource) + "' could not be loaded; window not shown");
    return nullptr;
  }
  // Checked on the template, so nothing is created on failure and the copy's canvas can be used
  // below without a check.
  if (WindowCanvas(*prototype) == nullptr) {
    engine::Log::Error("window template '" + std::string(resource) + "' has no canvas; window not shown");
    return nullptr;
  }
  engine::GameObject* window = engine::Instantiate(*prototype);
  UIManager::SetToFront(*WindowCanvas(*window));
  window->transform().SetLocalScale(engine::Vector3(1.0f));
  window->transform().SetAsLastSibling();
  return window;
}

void CloseWindow(engine::GameObject& window) {
  // Unregistering comes first, while the canvas can still be found; a window without one is simply
  // destroyed.
  if (engine::Canvas* canvas = WindowCanvas(window)) UIManager::Remove(*canvas);
  engine::Destroy(&window);
}

}  // namespace game
