#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// A bounded counter that refills with real time, one unit per
// `restoreInMinutes`, counted across runs from the time of the last start.
// The refill happens once, on the first frame of a run; the part of a
// period already elapsed carries over to the next start. One per run, kept
// across scene loads.
class Energy : public engine::Component {
public:
  // 100-nanosecond ticks of the local date and time since the start of the
  // year 1. Tests replace the clock.
  using Clock = std::int64_t (*)();
  static std::int64_t LocalTicks();
  static inline Clock clock = &LocalTicks;
  static constexpr std::int64_t kTicksPerMinute = 60LL * 10'000'000LL;

  engine::Ref<engine::Text> label;
  int restoreInMinutes = 30;
  int maxEnergy = 30;

  static Energy* Instance() { return instance_.Get(); }

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  int count() const { return count_; }
  // Clamped to 0 … maxEnergy and saved at once.
  void SetCount(int value);
  void ChangeEnergy(int amount) { SetCount(count_ + amount); }

  static std::int64_t TimeStock();
  static void SetTimeStock(std::int64_t ticks);
  static std::int64_t LastTimeLaunched();
  static void SetLastTimeLaunched(std::int64_t ticks);
  static std::int64_t NowTimeLaunched() { return clock(); }

private:
  void RestoreEarnedEnergy();

  int count_ = 0;
  static inline engine::Ref<Energy> instance_;
};

}  // namespace game
