#pragma once

#include "engine/core/Component.h"

namespace game {

// A panel placed in a scene that lifts its own canvas above every active
// canvas of the scene whenever it is shown. It stays out of the window
// registry: it neither becomes the top window nor takes the back key.
class BaseWindow : public engine::Component {
public:
  void OnEnable() override;
  void SetToFront();
  void Show() { SetToFront(); }
  void Close();
};

}  // namespace game
