/*
 * Console commands that inspect and change the player's weapons. Each handler checks its argument
 * count, finds the player through Params or Player, acts, and returns a line of text for the
 * console. Bad input or a missing player is reported by throwing ConsoleError, so handlers can use
 * the returned references without null checks.
 */
#include "game/combat/CombatCommands.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Console.h"
#include "game/combat/Inventory.h"
#include "game/character/Weapon.h"
#include "game/progress/CharParameters.h"
#include "game/character/ThirdPersonCharacter.h"

namespace game {
namespace {

using engine::ConsoleArgs;
using engine::ConsoleError;

// Indexed by the numeric value of WeaponID, both for printing and for parsing, so the order must
// match the enum.
constexpr std::array<std::string_view, 7> kWeaponNames = {"noWeapon", "knife",     "pistol", "automatic",
                                                          "shotgun",  "rocketgun", "molotov"};

// A value outside the table prints as its number instead of reading past the end.
std::string NameOf(WeaponID id) {
  const auto i = static_cast<std::size_t>(id);
  return i < kWeaponNames.size() ? std::string(kWeaponNames[i]) : std::to_string(i);
}

// The match is exact and case-sensitive. The word noWeapon parses too, although the error text
// does not list it; callers deal with it themselves.
WeaponID ParseWeapon(const std::string& word) {
  for (std::size_t i = 0; i < kWeaponNames.size(); ++i) {
    if (word == kWeaponNames[i]) return static_cast<WeaponID>(i);
  }
  throw ConsoleError("unknown weapon '" + word + "' (knife, pistol, automatic, shotgun, rocketgun, molotov)");
}

CharParameters& Params() {
  CharParameters* params = CharParameters::inst();
  if (params == nullptr) throw ConsoleError("no player parameters in this scene");
  return *params;
}

ThirdPersonCharacter& Player() {
  ThirdPersonCharacter* tpc = Params().GetComponent<ThirdPersonCharacter>();
  if (tpc == nullptr) throw ConsoleError("the player has no character controller");
  return *tpc;
}

// Builds a line such as "pistol 7/12 stock 30 reloading": magazine, capacity, then the stock only
// if this kind has a counter, and the last word only during a reload.
std::string Describe(const ThirdPersonCharacter& tpc) {
  const Weapon* weapon = tpc.currentWeapon.Get();
  if (weapon == nullptr) return "no weapon in hand";
  std::string line =
      NameOf(weapon->weaponID) + " " + std::to_string(weapon->weaponAmmo) + "/" + std::to_string(weapon->maxWeaponAmmo);
  if (CharParameters* params = CharParameters::inst()) {
    if (const int* stock = Inventory::StockCounter(*params, weapon->weaponID)) {
      line += " stock " + std::to_string(*stock);
    }
  }
  if (weapon->reloading) line += " reloading";
  return line;
}

std::string Give(const ConsoleArgs& args) {
  args.Expect(1, "give WEAPON");
  const WeaponID id = ParseWeapon(args.Word(0, "WEAPON"));
  int* flag = Inventory::OwnershipCounter(Params(), id);
  if (flag == nullptr) throw ConsoleError("bare hands are always owned");
  // The bottles are their own ownership: giving the molotov gives one.
  if (id == WeaponID::molotov) {
    // Here the counter is a number of bottles, so 4 stay 4 and only an empty count is raised to 1.
    if (*flag < 1) *flag = 1;
  } else {
    *flag = 1;
  }
  return "owned " + NameOf(id);
}

std::string Ammo(const ConsoleArgs& args) {
  args.Expect(2, "ammo WEAPON N");
  const WeaponID id = ParseWeapon(args.Word(0, "WEAPON"));
  const int amount = args.Int(1, "N");
  if (amount < 0) throw ConsoleError("N must be 0 or more");
  int* stock = Inventory::StockCounter(Params(), id);
  if (stock == nullptr) throw ConsoleError(NameOf(id) + " uses no ammunition");
  *stock = amount;
  // The amount replaces the stock rather than adding to it, and the magazine in hand is not
  // touched.
  return NameOf(id) + " stock " + std::to_string(amount);
}

std::string Fire(const ConsoleArgs& args) {
  args.Expect(0, "fire");
  ThirdPersonCharacter& tpc = Player();
  // One press of the attack button: the first attack comes at once.
  tpc.Attake();
  // Released within the same command, so the attack does not go on repeating. The reply describes
  // the weapon after the press.
  tpc.StopAttake();
  return Describe(tpc);
}

std::string Next(const ConsoleArgs& args) {
  args.Expect(0, "nextweapon");
  ThirdPersonCharacter& tpc = Player();
  tpc.NextWeapon();
  return Describe(tpc);
}

}  // namespace

// Console words and handlers are paired here; the usage text given to Expect repeats the same word
// and must be kept in step.
void RegisterCombatCommands() {
  engine::Console::Register("give", "WEAPON", Give);
  engine::Console::Register("ammo", "WEAPON N", Ammo);
  engine::Console::Register("weapon", "", [](const ConsoleArgs& args) {
    args.Expect(0, "weapon");
    return Describe(Player());
  });
  engine::Console::Register("fire", "", Fire);
  engine::Console::Register("nextweapon", "", Next);
}

}  // namespace game
