/*
 * Places a chase camera each frame after the car has moved. LateUpdate eases a flat heading
 * towards the car's, derives the wanted point from it, lets Unblocked shorten the line from the
 * car to that point, then eases the rig there. While snap_ is set both easings are skipped, so a
 * new car or a fresh enable starts in place.
 */
#include "engine/vehicles/CarCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void CarCamera::Fields(FieldVisitor& v) {
  v("playerCar", playerCar);
  v("distance", distance);
  v("height", height);
  v("lookHeight", lookHeight);
  v("followRate", followRate);
  v("turnRate", turnRate);
  v("wallMargin", wallMargin);
}

void CarCamera::SetPlayerCar(GameObject* car) {
  playerCar = car;
  snap_ = true;
}

void CarCamera::OnEnable() { snap_ = true; }

float CarCamera::Unblocked(const Vector3& look, const Vector3& wanted, const GameObject& car) {
  const Vector3 away = wanted - look;
  const float length = glm::length(away);
  if (length < 1e-3f) return length;
  const Rigidbody* carBody = car.GetComponent<Rigidbody>();
  const int count =
      Physics::RaycastAll(look, away, hits_, length, Physics::kDefaultRaycastLayers, QueryTriggers::Ignore);
  // The first hit outside the car's own body decides, so this gives the nearest wall only with
  // hits in order of distance.
  for (int i = 0; i < count; ++i) {
    const RaycastHit& hit = hits_[static_cast<std::size_t>(i)];
    if (carBody != nullptr && hit.rigidbody == carBody) continue;
    return std::max(0.0f, hit.distance - wallMargin);
  }
  return length;
}

void CarCamera::LateUpdate() {
  GameObject* car = playerCar.Get();
  if (car == nullptr) return;
  const Transform& carTransform = car->transform();
  Vector3 ahead(carTransform.forward().x, 0.0f, carTransform.forward().z);
  if (glm::length(ahead) > 1e-3f) {
    ahead = glm::normalize(ahead);
    // The exponential keeps the easing alike at any frame rate: at rate 3 and 0.02 s, about 6% of
    // the gap closes.
    const float blend = snap_ ? 1.0f : 1.0f - std::exp(-std::max(turnRate, 0.0f) * Time::deltaTime());
    const Vector3 mixed = heading_ + (ahead - heading_) * blend;
    // Opposite headings can cancel out halfway; the old heading then stays, as a zero vector has
    // no direction.
    if (glm::length(mixed) > 1e-3f) heading_ = glm::normalize(mixed);
  }
  const Vector3 look = carTransform.position() + Vector3(0.0f, lookHeight, 0.0f);
  const Vector3 behind = carTransform.position() - heading_ * distance + Vector3(0.0f, height, 0.0f);
  const Vector3 toCamera = behind - look;
  const float length = glm::length(toCamera);
  const Vector3 wanted = length > 1e-3f ? look + toCamera * (Unblocked(look, behind, *car) / length) : behind;

  Transform& rig = transform();
  const float follow = snap_ ? 1.0f : 1.0f - std::exp(-std::max(followRate, 0.0f) * Time::deltaTime());
  const Vector3 position = rig.position() + (wanted - rig.position()) * follow;
  // Aiming from the eased position, not the wanted one, keeps the look point centred while the rig
  // lags.
  rig.SetPositionAndRotation(position, LookRotation(look - position, Vector3(0.0f, 1.0f, 0.0f), rig.rotation()));
  snap_ = false;
}

}  // namespace engine
