#include "game/meta/Energy.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DeveloperMode.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

constexpr const char* kEnergyKey = "energy";
constexpr const char* kTimeStockKey = "timeStock";
constexpr const char* kLastLaunchKey = "lastTimeLaunch";
// From the start of the year 1 to the Unix epoch, in 100 ns ticks.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;

// The store keeps the 64-bit tick counts as decimal text; anything else
// reads as 0, as a first start would.
std::int64_t ReadTicks(const char* key) {
  const std::string text = engine::KeyValueStore::Instance().GetString(key, "0");
  try {
    std::size_t used = 0;
    const long long value = std::stoll(text, &used);
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  engine::Log::Warning(std::string("energy: '") + key + "' holds '" + text + "', not a tick count; read as 0");
  return 0;
}

void WriteTicks(const char* key, std::int64_t ticks) {
  engine::KeyValueStore::Instance().SetString(key, std::to_string(ticks));
}

// Sums that would overflow stop at the 64-bit ends: a stock of thousands of
// years is as good as full.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) {
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  }
  return sum;
}

}  // namespace

std::int64_t Energy::LocalTicks() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
  return kUnixEpochTicks + sinceEpoch / 100 + static_cast<std::int64_t>(local.tm_gmtoff) * 10'000'000LL;
}

void Energy::Fields(engine::FieldVisitor& v) {
  v("label", label);
  v("restoreInMinutes", restoreInMinutes);
  v("maxEnergy", maxEnergy);
}

void Energy::Awake() {
  if (Instance() != nullptr && Instance() != this) {
    engine::Destroy(this);
    return;
  }
  instance_ = this;
  engine::DontDestroyOnLoad(&gameObject());
}

void Energy::Start() {
  count_ = engine::KeyValueStore::Instance().GetInt(kEnergyKey, maxEnergy);
  RestoreEarnedEnergy();
  if (engine::Text* text = label.Get()) text->SetText(std::to_string(count_) + " / " + std::to_string(maxEnergy));
}

void Energy::RestoreEarnedEnergy() {
  const std::int64_t now = clock();
  std::int64_t stock = SaturatingAdd(TimeStock(), SaturatingAdd(now, -LastTimeLaunched()));
  SetLastTimeLaunched(now);
  if (restoreInMinutes > 0) {
    // A clock set back leaves the stock negative: nothing is earned until
    // time has made up for it.
    const std::int64_t period = static_cast<std::int64_t>(restoreInMinutes) * kTicksPerMinute;
    const std::int64_t earned = stock > 0 ? (stock / kTicksPerMinute) / restoreInMinutes : 0;
    if (earned > 0) {
      SetCount(static_cast<int>(std::min<std::int64_t>(earned, maxEnergy) + count_));
      stock %= period;
    }
  }
  SetTimeStock(stock);
}

void Energy::Update() {
  // Test keys, for developers only: they are walking keys on a keyboard.
  if (!engine::DeveloperMode::enabled()) return;
  if (engine::Input::GetKey("W")) ChangeEnergy(1);
  if (engine::Input::GetKey("S")) ChangeEnergy(-1);
}

void Energy::SetCount(int value) {
  count_ = std::clamp(value, 0, std::max(0, maxEnergy));
  engine::KeyValueStore::Instance().SetInt(kEnergyKey, count_);
}

std::int64_t Energy::TimeStock() { return ReadTicks(kTimeStockKey); }
void Energy::SetTimeStock(std::int64_t ticks) { WriteTicks(kTimeStockKey, ticks); }
std::int64_t Energy::LastTimeLaunched() { return ReadTicks(kLastLaunchKey); }
void Energy::SetLastTimeLaunched(std::int64_t ticks) { WriteTicks(kLastLaunchKey, ticks); }

}  // namespace game
