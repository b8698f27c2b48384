// Every acknowledged write survives the writer being killed with SIGKILL at
// a random point of a stream of writes; a batch is there whole or not at all.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "tests/engine/platform/store/StoreTestSupport.h"

namespace {

using engine::KeyValueStore;
using storetest::StoreTest;

constexpr int kRounds = 25;
constexpr int kBatchSize = 5;

bool IsBatch(int i) { return i % 4 == 3; }
// Appended piece by piece: GCC 12 at -O3 takes "literal" + std::string for
// an overlapping copy (-Wrestrict).
std::string SingleKey(int round, int i) {
  return std::string("r").append(std::to_string(round)).append("k").append(std::to_string(i));
}
std::string BatchKey(int round, int i, int k) {
  return std::string("r")
      .append(std::to_string(round))
      .append("b")
      .append(std::to_string(i))
      .append("_")
      .append(std::to_string(k));
}

// The child: writes until killed, reporting each write once it returned.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int round, int ackFd) {
  std::unique_ptr<KeyValueStore> store = KeyValueStore::OpenFile(file);
  if (!store) _exit(2);
  for (int i = 0; i < 100000; ++i) {
    if (IsBatch(i)) {
      KeyValueStore::WriteBatch batch(*store);
      for (int k = 0; k < kBatchSize; ++k) batch.SetInt(BatchKey(round, i, k), i);
      batch.SetInt("last", i);
      if (!batch.Commit()) _exit(3);
    } else {
      if (!store->SetInt(SingleKey(round, i), i) || !store->SetInt("last", i)) _exit(3);
    }
    if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
  }
  _exit(0);
}

TEST_F(StoreTest, EveryAcknowledgedWriteSurvivesSigkillAndBatchesAreAtomic) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> killAfter(1, 30);
  const std::filesystem::path file = File();
  for (int round = 0; round < kRounds; ++round) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      WriteUntilKilled(file, round, pipeFds[1]);
    }
    close(pipeFds[1]);
    const int acksBeforeKill = killAfter(random);
    int acked = -1;
    int value = 0;
    for (int n = 0; n < acksBeforeKill && read(pipeFds[0], &value, sizeof value) == sizeof value; ++n) acked = value;
    kill(child, SIGKILL);
    // Acks already in the pipe were given before the kill: they count too.
    while (read(pipeFds[0], &value, sizeof value) == sizeof value) acked = value;
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer ended by itself, status " << status;

    std::unique_ptr<KeyValueStore> store = KeyValueStore::OpenFile(file);
    ASSERT_TRUE(store);
    ASSERT_EQ(log_.Count(engine::LogLevel::Error), 0) << "round " << round;
    ASSERT_GE(acked, 0) << "round " << round;
    EXPECT_GE(store->GetInt("last", -1), acked) << "round " << round;
    for (int i = 0; i <= acked; ++i) {
      if (IsBatch(i)) {
        for (int k = 0; k < kBatchSize; ++k) ASSERT_EQ(store->GetInt(BatchKey(round, i, k), -1), i) << round;
      } else {
        ASSERT_EQ(store->GetInt(SingleKey(round, i), -1), i) << "round " << round << " write " << i;
      }
    }
    // The write in flight at the kill: a batch is all there or not at all.
    for (int i = acked + 1; i <= acked + 4; ++i) {
      if (!IsBatch(i)) continue;
      int present = 0;
      for (int k = 0; k < kBatchSize; ++k) present += store->HasKey(BatchKey(round, i, k)) ? 1 : 0;
      EXPECT_TRUE(present == 0 || present == kBatchSize) << "round " << round << " batch " << i << ": " << present;
    }
  }
}

}  // namespace
