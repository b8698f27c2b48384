/*
 * Gives the window tests a fresh runtime with game UI, languages and an in-memory store, plus
 * helpers to make windows and press the back key. Window only creates a canvas; a test must pass
 * it to UIManager::SetToFront before it counts as open. Windows made with backKey carry a
 * BackKeyWindow, which writes its name into closed_ when it closes.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRegistration.h"
#include "game/locale/XLocalization.h"
#include "game/locale/languages/LanguagesModule.h"
#include "game/progress/AppInfo.h"
#include "game/ui/GameUiModule.h"
#include "game/ui/UIManager.h"
#include "tests/engine/core/TestSupport.h"

namespace windowstest {

// A window that follows the window protocol: on the back key, when it is
// the top window, it closes (and notes that it did).
class BackKeyWindow : public engine::Component {
public:
  // Borrowed and optional: with null the window closes without noting it.
  std::vector<std::string>* journal = nullptr;
  void Update() override {
    engine::Canvas* canvas = GetComponent<engine::Canvas>();
    if (game::UIManager::isTopWindow(*canvas) && engine::Input::GetKeyDown("Escape")) {
      if (journal) journal->push_back(gameObject().name());
      // The registry is told before the object is destroyed, while the canvas can still be passed
      // by reference.
      game::UIManager::Remove(*canvas);
      engine::Destroy(&gameObject());
    }
  }
};

class WindowsTest : public coretest::RuntimeTest {
protected:
  // Order matters: component types are registered before the manager object is created, and the
  // store is replaced before AppInfo reloads, so no saved settings leak in.
  WindowsTest() {
    engine::RegisterUiComponents();
    game::RegisterGameLanguages();
    game::RegisterGameUi();
    engine::KeyValueStore::OpenInMemory();
    game::AppInfo::Reload();
    game::XLocalization::Reset();
    game::UIManager::Reset();
    manager_ = engine::GameObject::Create("UI")->AddComponent<game::UIManager>();
  }
  ~WindowsTest() override {
    game::UIManager::Reset();
    game::XLocalization::Reset();
  }

  engine::Canvas* Window(const std::string& name, bool backKey = false) {
    engine::GameObject* go = engine::GameObject::Create(name);
    engine::Canvas* canvas = go->AddComponent<engine::Canvas>();
    if (backKey) go->AddComponent<BackKeyWindow>()->journal = &closed_;
    return canvas;
  }
  void PressBack() { runtime_.System<engine::InputSystem>().PressKey("Escape"); }
  static std::vector<int> Orders() {
    std::vector<int> orders;
    // A destroyed canvas leaves an empty entry, reported as -1, a value that numbering from 0
    // never gives.
    for (const auto& c : game::UIManager::Canvases()) orders.push_back(c ? c->sortingOrder : -1);
    return orders;
  }

  game::UIManager* manager_;
  std::vector<std::string> closed_;
};

}  // namespace windowstest
