#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace game {

// The registry of open windows. It renumbers their canvases' sorting orders
// so that the window brought to the front lies over all others, and knows
// which window is on top, so that one press of the back key concerns
// exactly one window. The registry and the top window outlive scenes; each
// scene that opens windows holds a manager for the end-of-frame step.
// Windows are numbered from 0 up, so a canvas that is not a window (the
// HUD, the story captions) sorts below 0 in its template to stay under
// every window.
class UIManager : public engine::Component {
public:
  static constexpr float bannerSizeInDP = 50.0f;

  // The manager of the current scene (searched for when none is known).
  static UIManager* Instance();
  static const std::vector<engine::Ref<engine::Canvas>>& Canvases() { return canvases; }
  static engine::Canvas* TopCanvas() { return topCanvas.Get(); }

  // Registers the window if needed and makes it the top window.
  static void SetToFront(engine::Canvas& window);
  // Sorts the registry by sorting order and renumbers it 0…n−1.
  static void SortCanvases();
  static bool isTopWindow(const engine::Canvas& window) { return topCanvas.Get() == &window; }
  // Unregisters the window; the new top window is settled at the end of
  // the frame, so the closing window keeps the back key of this frame.
  static void Remove(engine::Canvas& window);
  // Back to the program-start state (tests).
  static void Reset();

  void Start() override;
  // Canvas units per screen pixel, vertically.
  float ScreenSizeDelta() const;
  float bannerHeight() const { return bannerHeight_; }

private:
  engine::Coroutine SettleAtEndOfFrame();
  static void SettleTop();

  static inline std::vector<engine::Ref<engine::Canvas>> canvases;
  static inline engine::Ref<engine::Canvas> topCanvas;
  static inline engine::Ref<UIManager> instance;

  // The root of the manager's own UI hierarchy.
  engine::Ref<engine::GameObject> canvas;
  float bannerHeight_ = 0.0f;
};

}  // namespace game
