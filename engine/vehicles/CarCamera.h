#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// The driving camera: it moves the object it sits on (the camera rig) to
// a point behind and above `playerCar`, turning with the car's heading a
// little late so that turns read on screen, and comes in front of walls
// that would hide the car. Enabled exactly while the player drives.
class CarCamera : public Component {
public:
  Ref<GameObject> playerCar;
  float distance = 6.5f;    // metres behind the car
  float height = 2.4f;      // metres above the car's origin
  float lookHeight = 1.0f;  // the point looked at, above the car's origin
  float followRate = 8.0f;  // per second: how quickly the position catches up
  float turnRate = 3.0f;    // per second: how quickly the heading does
  float wallMargin = 0.3f;  // metres kept from a wall between car and camera

  // Follows `car` from the next frame, placed behind it at once.
  void SetPlayerCar(GameObject* car);

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void LateUpdate() override;

private:
  // Nearest distance from `look` towards `wanted` that no wall hides.
  float Unblocked(const Vector3& look, const Vector3& wanted, const GameObject& car);

  std::vector<RaycastHit> hits_;
  Vector3 heading_{0.0f, 0.0f, 1.0f};
  bool snap_ = true;
};

}  // namespace engine
