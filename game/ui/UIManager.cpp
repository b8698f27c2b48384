/*
 * Keeps the open windows in drawing order and tracks the top one. The list, the top window and the
 * current manager are static, so they belong to no single manager object. Opening a window updates
 * the top at once, while closing one leaves the top as it is until a coroutine, run on a manager,
 * settles it at the end of the frame.
 */
#include "game/ui/UIManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

UIManager* UIManager::Instance() {
  if (!instance) instance = engine::FindObjectOfType<UIManager>();
  if (!instance) {
    // A window opened in a scene without a manager still needs its
    // end-of-frame step; a stale top window would lock the back key.
    instance = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
  }
  return instance.Get();
}

void UIManager::SortCanvases() {
  if (canvases.empty()) return;
  // Destroyed windows are never asked for their order: they go first and
  // take no number.
  std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) {
    const engine::Canvas* ca = a.Get();
    const engine::Canvas* cb = b.Get();
    // Two destroyed entries compare as equal, since the sort needs a strict order.
    if (ca == nullptr || cb == nullptr) return ca == nullptr && cb != nullptr;
    return ca->sortingOrder < cb->sortingOrder;
  });
  int order = 0;
  for (const auto& entry : canvases) {
    if (engine::Canvas* c = entry.Get()) c->sortingOrder = order++;
  }
}

void UIManager::SetToFront(engine::Canvas& window) {
  std::erase_if(canvases, [](const engine::Ref<engine::Canvas>& c) { return !c; });
  canvases.shrink_to_fit();
  if (std::none_of(canvases.begin(), canvases.end(), [&](const auto& c) { return c.Get() == &window; })) {
    canvases.emplace_back(&window);
  }
  SortCanvases();
  // A window already registered may lie below others: with A at 0 and B at 1, raising A gives it
  // 2, and the second sort leaves B at 0 and A at 1.
  engine::Canvas* last = canvases.back().Get();
  if (last != &window) window.sortingOrder = last->sortingOrder + 1;
  SortCanvases();
  topCanvas = canvases.back();
}

void UIManager::Remove(engine::Canvas& window) {
  std::erase_if(canvases, [&](const engine::Ref<engine::Canvas>& c) { return c.Get() == &window; });
  SortCanvases();
  if (UIManager* manager = Instance()) manager->StartCoroutine(manager->SettleAtEndOfFrame());
}

engine::Coroutine UIManager::SettleAtEndOfFrame() {
  co_await engine::EndOfFrame();
  SortCanvases();
  SettleTop();
}

void UIManager::SettleTop() {
  topCanvas = engine::Ref<engine::Canvas>();
  // The back of the list holds the highest order; with no living window the top stays empty.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if (*it) {
      topCanvas = *it;
      return;
    }
  }
}

void UIManager::Reset() {
  canvases.clear();
  topCanvas = engine::Ref<engine::Canvas>();
  instance = engine::Ref<UIManager>();
}

void UIManager::Start() {
  instance = this;
  canvas = &transform().root().gameObject();
}

float UIManager::ScreenSizeDelta() const {
  const int screenHeight = engine::Device::screenHeight();
  const engine::GameObject* root = canvas.Get();
  if (root == nullptr || screenHeight <= 0) return 0.0f;
  // A canvas 1080 units high on a 2160 pixel screen gives 0.5.
  return engine::FrameOf(*root).localSize().y / static_cast<float>(screenHeight);
}

}  // namespace game
