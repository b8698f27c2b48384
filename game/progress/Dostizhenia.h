#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The player's lifetime statistics: the greatest height reached, enemies
// killed and the distances on foot and by car. Each lives only in the
// key-value store, read on every access and written at once; the height
// and kill counts feed achievements as they change.
class Dostizhenia : public engine::Component {
public:
  static Dostizhenia* inst() { return inst_.Get(); }

  void Awake() override;

  // Metres (key "maximumHeight"). A new value of 50 or more adds progress
  // to achievement "5", "6" or "7" by its band.
  static float MaximumHeight();
  static void SetMaximumHeight(float v);
  // Key "killedPeople". Every new total is added as a whole to the
  // achievements "2", "3" and "4".
  static int KilledPeople();
  static void SetKilledPeople(int n);
  // Kilometres (keys "kmPeshkom" and "kmByCar").
  static float KmPeshkom();
  static void SetKmPeshkom(float km);
  static void AddKmPeshkom(float km);
  static float KmByCar();
  static void SetKmByCar(float km);

private:
  static inline engine::Ref<Dostizhenia> inst_;
};

}  // namespace game
