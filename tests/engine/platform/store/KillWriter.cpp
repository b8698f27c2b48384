/*
 * Produces a numbered stream of writes in a process that is to be killed, and afterwards checks
 * what a reopened store still holds of it. Both halves derive the same keys from round and write
 * number, so the checker needs only the last acknowledged number. The writer acknowledges a write
 * only after the store reported success, and the checker's notion of a lost write rests on that
 * order.
 */
#include "tests/engine/platform/store/KillWriter.h"

#include <unistd.h>

#include <memory>

namespace storetest {

using engine::KeyValueStore;

// Three single writes, then a batch: numbers 3, 7, 11 and so on are batches.
bool IsBatch(int i) { return i % 4 == 3; }
// Appended piece by piece: GCC 12 at -O3 takes "literal" + std::string for
// an overlapping copy (-Wrestrict).
std::string SingleKey(int round, int i) {
  return std::string("r").append(std::to_string(round)).append("k").append(std::to_string(i));
}
// Round 1, write 3, item 0 gives "r1b3_0"; the "b" keeps it apart from the single key "r1k3".
std::string BatchKey(int round, int i, int k) {
  return std::string("r")
      .append(std::to_string(round))
      .append("b")
      .append(std::to_string(i))
      .append("_")
      .append(std::to_string(k));
}

void WriteUntilKilled(const std::filesystem::path& file, int round, const std::function<void(int)>& acknowledge) {
  std::unique_ptr<KeyValueStore> store = KeyValueStore::OpenFile(file);
  if (!store) _exit(2);
  for (int i = 0; i < 100000; ++i) {
    if (IsBatch(i)) {
      KeyValueStore::WriteBatch batch(*store);
      for (int k = 0; k < kBatchSize; ++k) batch.SetInt(BatchKey(round, i, k), i);
      batch.SetInt("last", i);
      // Commits explicitly, because the result must be known before the acknowledgement; the
      // destructor could not report it.
      if (!batch.Commit()) _exit(3);
    } else {
      // "last" is written second, so a kill between the two calls leaves it behind the newest key,
      // not ahead of it.
      if (!store->SetInt(SingleKey(round, i), i) || !store->SetInt("last", i)) _exit(3);
    }
    acknowledge(i);
  }
  _exit(0);
}

RoundCheck CheckRound(KeyValueStore& store, int round, int lastAcked) {
  RoundCheck check;
  const auto problem = [&](std::string text) {
    if (check.firstProblem.empty()) check.firstProblem = std::move(text);
  };
  // Numbers start at 0, so a last acknowledged write of 6 means 7 writes, and -1 means none.
  check.acknowledged = lastAcked + 1;
  if (lastAcked >= 0 && store.GetInt("last", -1) < lastAcked) problem("'last' is behind the last acknowledged write");
  for (int i = 0; i <= lastAcked; ++i) {
    bool kept = true;
    if (IsBatch(i)) {
      for (int k = 0; k < kBatchSize; ++k) kept = kept && store.GetInt(BatchKey(round, i, k), -1) == i;
    } else {
      kept = store.GetInt(SingleKey(round, i), -1) == i;
    }
    if (!kept) {
      ++check.lost;
      problem("acknowledged write " + std::to_string(i) + " is missing");
    }
  }
  // The write in flight at the kill: a batch is all there or not at all.
  for (int i = lastAcked + 1; i <= lastAcked + 4; ++i) {
    // Any four consecutive numbers hold exactly one batch: after 4, the range 5 to 8 contains
    // batch 7.
    if (!IsBatch(i)) continue;
    int present = 0;
    for (int k = 0; k < kBatchSize; ++k) present += store.HasKey(BatchKey(round, i, k)) ? 1 : 0;
    if (present != 0 && present != kBatchSize) {
      ++check.torn;
      problem("batch " + std::to_string(i) + " is there in part: " + std::to_string(present) + " of " +
              std::to_string(kBatchSize));
    }
  }
  return check;
}

}  // namespace storetest
