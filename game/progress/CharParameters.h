#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/KeyValueStore.h"

namespace game {

class IMovementParams;
class ILifeParams;

// The player character's persistent state: the four upgradable parameters,
// unspent upgrade points and the inventory, in the KeyValueStore under the
// field's name + charName. Loaded on creation; saved every 3 seconds (first
// after 10), and when the component goes, the application quits or goes to
// the background, so a purchase just before quitting is kept. A save never
// writes back values read before a wipe of the store.
class CharParameters : public engine::Component {
public:
  static CharParameters* inst() { return inst_.Get(); }

  std::string charName = "WhiteMan";
  int expirencePoints = 0;
  int moneyPremium = 0;
  float max_speed = 1.0f;
  float max_strangth = 1.0f;
  float max_stamina = 1.0f;
  float max_health = 1.0f;
  int inventarKnife = 0;
  int inventarDEgal = 0;
  int inventarShotgun = 0;
  int inventarAk47 = 0;
  int inventarRPG = 0;
  int inventarPatronsPistol = 0;
  int inventarPatronsShotgun = 0;
  int inventarPatronsVintovka = 0;
  int inventarPatronsRockets = 0;
  int inventarArmor = 0;
  int inventarAids = 0;
  int inventarEnergetics = 0;
  int inventarMolotov = 0;
  int inventarGrenades = 0;

  void Fields(engine::FieldVisitor& v) override;

  // ---- account values (AchievementsManager) ------------------------------
  int Expirence() const;
  int Level() const;
  int Money() const;
  // Gold becomes exactly `value`.
  void SetMoney(int value);
  void AddExp(int count);

  // ---- parameters: the setters push into the controller and life
  // component (when present) and do not clamp; the next load does.
  void SetMax_speed(float value);
  void SetMax_strangth(float value);
  void SetMax_stamina(float value);
  void SetMax_health(float value);

  void LoadParams();
  void SaveParams();

  IMovementParams* tpc() const;
  ILifeParams* clf() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;
  void OnApplicationPause(bool paused) override;

private:
  // Every persisted field with its key name, once for load and save.
  template <class F>
  void ForEachSaved(F&& f);
  std::string Key(const char* name) const { return name + charName; }
  void OnLevelUp(int level);

  static inline engine::Ref<CharParameters> inst_;
  engine::Ref<engine::Component> tpc_;
  engine::Ref<engine::Component> clf_;
  engine::Subscription levelUp_;
  // The store and wipe generation the values were loaded at: a save after
  // a wipe (or into another store) is stale and writes nothing.
  engine::KeyValueStore::Generation loadedAt_ = 0;
};

}  // namespace game
