#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TemplateRef.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Transform;
}

namespace game {

// What bullets share, from hand-held guns to the animation-driven ones.
namespace shot {

// The nearest hit of the ray that is not part of `shooter` (the holder's own
// limbs sit around the muzzle). `hits` is reused so that a shot allocates
// nothing once warmed up.
const engine::RaycastHit* FirstHit(const engine::Vector3& origin, const engine::Vector3& direction, float range,
                                   const engine::Transform& shooter, std::vector<engine::RaycastHit>& hits);

// An effect instance at `point`, gone after `lifeTime` seconds.
void SpawnEffect(const engine::TemplateRef& effect, const engine::Vector3& point, float lifeTime);

// A bullet hitting a body: a character behind it takes `damage` and bleeds,
// the body is pushed by `push`. True when blood was shown; without a body
// nothing happens and the caller shows sparks.
struct BodyHit {
  bool body = false;
  bool blood = false;
};
BodyHit StrikeBody(const engine::RaycastHit& hit, float damage, float knockDownProbability, const engine::Vector3& push,
                   const engine::TemplateRef& blood);

inline constexpr float kBulletForce = 10000.0f;
inline constexpr float kBloodLifeTime = 0.5f;
inline constexpr float kSparksLifeTime = 0.3f;
inline constexpr float kMuzzleFlashTime = 0.1f;

}  // namespace shot
}  // namespace game
