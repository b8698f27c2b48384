#pragma once

// The stream of writes that the durability test and scripts/killtest kill
// with SIGKILL, and the check of what survived. Single writes and batches
// alternate; each is acknowledged only once its call returned success.

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/KeyValueStore.h"

namespace storetest {

inline constexpr int kBatchSize = 5;

bool IsBatch(int i);
std::string SingleKey(int round, int i);
std::string BatchKey(int round, int i, int k);

// Opens `file` and writes round `round`'s stream until killed, calling
// `acknowledge(i)` after write i returned. Exits the process with 2 when
// the store cannot be opened, 3 when a write fails.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int round,
                                   const std::function<void(int)>& acknowledge);

struct RoundCheck {
  int acknowledged = 0;  // writes acknowledged before the kill
  int lost = 0;          // of those, the ones the store does not hold
  int torn = 0;          // batches in flight at the kill that are there in part
  std::string firstProblem;
};

// What `store` holds of round `round`, whose writes up to `lastAcked`
// (-1: none) were acknowledged.
RoundCheck CheckRound(engine::KeyValueStore& store, int round, int lastAcked);

}  // namespace storetest
