/*
 * Small stateless helpers shared by the meta windows, covering the back key, the pause, and the
 * emptying and refilling of lists. A list is rebuilt by calling ClearList once and then
 * AddListEntry for each row.
 */
#include "game/meta/MetaWindow.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TemplateRef.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/progress/AppInfo.h"
#include "game/ui/UIManager.h"

namespace game {

bool BackKeyOnTop(const engine::Canvas* canvas) {
  // The null test comes first because isTopWindow takes a reference; the key is asked about only
  // for the top window.
  return canvas != nullptr && UIManager::isTopWindow(*canvas) && engine::Input::GetKeyDown("Escape");
}

void PauseGame() { AppInfo::Instance().SetPause(true); }

void ClearList(engine::Transform& container) {
  // A copy: destroying may reorder the children list.
  const std::vector<engine::Transform*> rows = container.children();
  for (engine::Transform* row : rows) {
    row->gameObject().SetActive(false);
    engine::Destroy(&row->gameObject());
  }
}

engine::GameObject* AddListEntry(const engine::TemplateRef& rowTemplate, engine::Transform& container) {
  const engine::GameObject* prototype = rowTemplate.Prototype();
  if (prototype == nullptr) return nullptr;
  engine::GameObject* row = engine::Instantiate(*prototype, &container);
  row->transform().SetLocalScale(engine::Vector3(1.0f));
  row->SetActive(true);
  return row;
}

void SetLabel(engine::Text* label, std::string text) {
  // A missing label drops the text silently, so callers can pass an optional widget straight in.
  if (label != nullptr) label->SetText(std::move(text));
}

}  // namespace game
