/*
 * Fires through the shared FireShot and spawns the explosion at the hit point; a null result
 * spawns nothing.
 */
#include "game/combat/RocketGun.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

void RocketGun::Fields(engine::FieldVisitor& v) {
  RangedWeapon::Fields(v);
  v("explosion", explosion);
}

void RocketGun::SingleAttack(float /*strength*/) {
  if (const engine::RaycastHit* hit = FireShot()) explosion.Instantiate(hit->point, engine::kIdentityRotation);
}

}  // namespace game
