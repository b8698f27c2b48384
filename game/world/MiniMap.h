#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The map camera: it hovers kHeight above the main camera looking straight
// down, its picture's top turned to where the main camera looks, so the map
// turns with the view (or north up, the player's arrow turning instead).
// Its picture goes into a texture that the HUD shows.
class MiniMap final : public engine::Component {
public:
  static constexpr float kHeight = 200.0f;

  // False: north stays up and only the player's arrow turns.
  bool headingUp = true;
  engine::Ref<engine::GameObject> mainCamera;
  // Its child marked PlayerPosMarker, found on the first frame.
  engine::Ref<engine::GameObject> playerArrow;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;
  // Follows the main camera now (also what every frame does).
  void Follow();
};

}  // namespace game
