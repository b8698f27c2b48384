#include "game/ui/BaseWindow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace game {

void BaseWindow::OnEnable() { SetToFront(); }

void BaseWindow::SetToFront() {
  transform().SetAsLastSibling();
  const std::vector<engine::Canvas*> active = engine::FindObjectsOfType<engine::Canvas>();
  if (active.empty()) return;
  const auto highest = std::max_element(
      active.begin(), active.end(),
      [](const engine::Canvas* a, const engine::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  // One above the highest, even when that is its own: shown again, it must
  // still cover whatever was raised to the same order meanwhile.
  const int order = (*highest)->sortingOrder + 1;
  if (engine::Canvas* own = GetComponent<engine::Canvas>()) own->sortingOrder = order;
}

void BaseWindow::Close() { engine::Destroy(&gameObject()); }

}  // namespace game
