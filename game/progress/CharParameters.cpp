/*
 * Moves the character's upgrades and inventory between the store and the fields, and passes the
 * upgrades on to the movement and life components. Awake finds those components, loads, pushes the
 * loaded values and then starts the periodic save. Load and save walk the same field list, so
 * their keys cannot drift apart. Experience, level and gold are not held here: those calls go to
 * AchievementsManager, whose level-up event feeds upgrade points back.
 */
#include "game/progress/CharParameters.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/platform/DeveloperMode.h"
#include "engine/platform/Input.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/ILifeParams.h"
#include "game/progress/IMovementParams.h"

namespace game {
namespace {

constexpr float kFirstSaveDelay = 10.0f;
constexpr float kSavePeriod = 3.0f;
constexpr int kPointsPerLevel = 5;
constexpr int kDeveloperXP = 500;

engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }

// A persisted float with its load range.
struct Ranged {
  float* value;
  float min;
  float max;
};

}  // namespace

void CharParameters::Fields(engine::FieldVisitor& v) { v("charName", charName); }

// Calls f with each key name and either an int field by reference or a temporary Ranged, which is
// why the callbacks take auto&&. The names are part of the stored keys, so renaming one orphans
// the values already saved under it.
template <class F>
void CharParameters::ForEachSaved(F&& f) {
  f("expirencePoints", expirencePoints);
  f("moneyPremium", moneyPremium);
  f("max_speed", Ranged{&max_speed, 1.0f, 2.0f});
  f("max_strangth", Ranged{&max_strangth, 1.0f, 10.0f});
  f("max_stamina", Ranged{&max_stamina, 1.0f, 5.0f});
  f("max_health", Ranged{&max_health, 1.0f, 1000.0f});
  f("inventarKnife", inventarKnife);
  f("inventarDEgal", inventarDEgal);
  f("inventarShotgun", inventarShotgun);
  f("inventarAk47", inventarAk47);
  f("inventarRPG", inventarRPG);
  f("inventarPatronsPistol", inventarPatronsPistol);
  f("inventarPatronsShotgun", inventarPatronsShotgun);
  f("inventarPatronsVintovka", inventarPatronsVintovka);
  f("inventarPatronsRockets", inventarPatronsRockets);
  f("inventarArmor", inventarArmor);
  f("inventarAids", inventarAids);
  f("inventarEnergetics", inventarEnergetics);
  f("inventarMolotov", inventarMolotov);
  f("inventarGrenades", inventarGrenades);
}

void CharParameters::LoadParams() {
  engine::KeyValueStore& store = Store();
  // Taken before the first read, so a wipe that comes later makes the next save stale.
  loadedAt_ = store.generation();
  ForEachSaved([&](const char* name, auto&& field) {
    // Only the floats are clamped. A missing key reads as 0 and is raised to the minimum, so a new
    // character starts at 1; a stored max_speed of 3 loads as 2.
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, Ranged>) {
      *field.value = std::clamp(store.GetFloat(Key(name), 0.0f), field.min, field.max);
    } else {
      field = store.GetInt(Key(name), 0);
    }
  });
}

void CharParameters::SaveParams() {
  // The batch compares the store with the generation remembered at load, and a stale one leaves
  // before any field is written.
  engine::KeyValueStore::WriteBatch batch(Store(), loadedAt_);
  if (batch.stale()) return;
  ForEachSaved([&](const char* name, auto&& field) {
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, Ranged>) {
      batch.SetFloat(Key(name), *field.value);
    } else {
      batch.SetInt(Key(name), field);
    }
  });
}

int CharParameters::Expirence() const { return AchievementsManager::CurrentXP(); }
int CharParameters::Level() const { return AchievementsManager::CurrentLvl(); }
int CharParameters::Money() const { return AchievementsManager::CurrentGold(); }
// Gold changes by a difference: with 300 in hand, a value of 120 adds -180. Subtracting in double
// avoids int overflow when the two are far apart.
void CharParameters::SetMoney(int value) {
  AchievementsManager::AddGold(engine::SaturatingInt(static_cast<double>(value) - Money()));
}
void CharParameters::AddExp(int count) { AchievementsManager::AddXP(count); }

// The reference is held as a Component, so the interface is reached by a cross-cast. An empty
// reference gives null, which callers must test.
IMovementParams* CharParameters::tpc() const { return dynamic_cast<IMovementParams*>(tpc_.Get()); }
ILifeParams* CharParameters::clf() const { return dynamic_cast<ILifeParams*>(clf_.Get()); }

void CharParameters::SetMax_speed(float value) {
  max_speed = value;
  if (IMovementParams* movement = tpc()) movement->SetAnimSpeedMultiplier(value);
}

void CharParameters::SetMax_strangth(float value) {
  max_strangth = value;
  if (IMovementParams* movement = tpc()) movement->SetStrangthParam(value);
}

void CharParameters::SetMax_stamina(float value) {
  max_stamina = value;
  if (IMovementParams* movement = tpc()) movement->SetStaminaParam(value);
}

// Also sets current life to the full amount, so an upgrade heals: 1.5 gives 150.
void CharParameters::SetMax_health(float value) {
  max_health = value;
  if (ILifeParams* life = clf()) life->SetLifes(value * 100.0f);
}

void CharParameters::Awake() {
  tpc_ = dynamic_cast<engine::Component*>(GetComponent<IMovementParams>());
  clf_ = dynamic_cast<engine::Component*>(GetComponent<ILifeParams>());
  inst_ = this;
  // LoadParams writes the fields directly and bypasses the setters, so the values have to be
  // pushed to the components afterwards.
  LoadParams();
  if (IMovementParams* movement = tpc()) {
    movement->SetStaminaParam(max_stamina);
    movement->SetStrangthParam(max_strangth);
    movement->SetAnimSpeedMultiplier(max_speed);
  }
  if (ILifeParams* life = clf()) life->SetLifes(max_health * 100.0f);
  levelUp_ = AchievementsManager::OnLevelUp.Subscribe([this](int level) { OnLevelUp(level); });
  InvokeRepeating(
      "SaveParams", [this] { SaveParams(); }, kFirstSaveDelay, kSavePeriod);
}

void CharParameters::OnLevelUp(int /*level*/) {
  // Re-runs the level check: a level gained may already reach the next one.
  AddExp(0);
  // Each level-up event adds its own five points, so three levels give 15, even if the call above
  // re-enters this handler.
  expirencePoints += kPointsPerLevel;
}

void CharParameters::Update() {
  if (engine::DeveloperMode::enabled() && engine::Input::GetKeyDown("O")) AddExp(kDeveloperXP);
}

// The subscription is cancelled first because its handler captures this; the last save then keeps
// changes made since the previous periodic one.
void CharParameters::OnDestroy() {
  levelUp_.Cancel();
  SaveParams();
}

void CharParameters::OnApplicationQuit() { SaveParams(); }

void CharParameters::OnApplicationPause(bool paused) {
  if (paused) SaveParams();
}

}  // namespace game
