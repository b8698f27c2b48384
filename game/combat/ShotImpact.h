#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TemplateRef.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class AudioSource;
class Component;
class GameObject;
class Transform;
}  // namespace engine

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

// A bullet's whole effect where it hit: a character behind a hit body takes
// `damage` and bleeds, the body is pushed by `push`, and wherever no blood
// showed sparks fly. True when a body was hit.
bool Impact(const engine::RaycastHit& hit, float damage, float knockDownProbability, const engine::Vector3& push,
            const engine::TemplateRef& blood, const engine::TemplateRef& sparks);

// A shot leaving the muzzle: `audio` restarts so that rapid fire is heard
// shot by shot, and `flash` shows until `gun` runs `hideFlash` after
// kMuzzleFlashTime (as its "FireOff").
void ShowShot(engine::Component& gun, engine::AudioSource* audio, engine::GameObject* flash,
              std::function<void()> hideFlash);

inline constexpr float kBulletForce = 10000.0f;
inline constexpr float kBloodLifeTime = 0.5f;
inline constexpr float kSparksLifeTime = 0.3f;
inline constexpr float kMuzzleFlashTime = 0.1f;

}  // namespace shot
}  // namespace game
