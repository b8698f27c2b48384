/*
 * Makes the combat components known to the engine's component registry by name and then adds the
 * combat console commands. One call to RegisterCombat does both, so the rest of the program needs
 * no knowledge of the single classes.
 */
#include "game/combat/CombatRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/combat/CombatCommands.h"
#include "game/combat/CurKnifeCount.h"
#include "game/combat/ExplosionDamage.h"
#include "game/combat/Fire.h"
#include "game/combat/FlameObject.h"
#include "game/combat/GunControllers.h"
#include "game/combat/Inventory.h"
#include "game/combat/ItemInHand.h"
#include "game/combat/MeeleeWeapon.h"
#include "game/combat/ModelMarkers.h"
#include "game/combat/MolotovBottle.h"
#include "game/combat/PatronsText.h"
#include "game/combat/RangedWeapon.h"
#include "game/combat/RocketGun.h"
#include "game/combat/ThrowingWeapon.h"
#include "game/combat/TimedRemoval.h"
#include "game/combat/WeaponRack.h"

namespace game {

void RegisterCombat() {
  using engine::ComponentRegistry;
  // Each string repeats its class name exactly. The compiler does not compare the two, so renaming
  // a class leaves the old string in place, and a mistyped one still builds. A new combat
  // component needs its include above and its own line here.
  ComponentRegistry::Register<RangedWeapon>("RangedWeapon");
  ComponentRegistry::Register<Pistol>("Pistol");
  ComponentRegistry::Register<Automatic>("Automatic");
  ComponentRegistry::Register<ShotGun>("ShotGun");
  ComponentRegistry::Register<RocketGun>("RocketGun");
  ComponentRegistry::Register<MeeleeWeapon>("MeeleeWeapon");
  ComponentRegistry::Register<Knife>("Knife");
  ComponentRegistry::Register<Fist>("Fist");
  ComponentRegistry::Register<ThrowingWeapon>("ThrowingWeapon");
  ComponentRegistry::Register<MolotovCocktail>("MolotovCocktail");
  ComponentRegistry::Register<MolotovBottle>("MolotovBottle");
  ComponentRegistry::Register<Fire>("Fire");
  ComponentRegistry::Register<FlameObject>("FlameObject");
  ComponentRegistry::Register<ExplosionDamage>("ExplosionDamage");
  ComponentRegistry::Register<ItemInHand>("ItemInHand");
  ComponentRegistry::Register<KnifeController>("KnifeController");
  ComponentRegistry::Register<MachineGunMulazh>("MachineGunMulazh");
  ComponentRegistry::Register<TimedRemoval>("TimedRemoval");
  ComponentRegistry::Register<Inventory>("Inventory");
  ComponentRegistry::Register<PatronsText>("PatronsText");
  ComponentRegistry::Register<CurKnifeCount>("CurKnifeCount");
  ComponentRegistry::Register<PistolGunController>("PistolGunController");
  ComponentRegistry::Register<MachineGunController>("MachineGunController");
  ComponentRegistry::Register<ShotGunController>("ShotGunController");
  ComponentRegistry::Register<RocketGunController>("RocketGunController");
  ComponentRegistry::Register<EnemyPistol>("EnemyPistol");
  ComponentRegistry::Register<WeaponRack>("WeaponRack");
  // The commands come along with the components, so a caller of RegisterCombat should not call
  // RegisterCombatCommands as well, or the same five words would be registered twice.
  RegisterCombatCommands();
}

}  // namespace game
