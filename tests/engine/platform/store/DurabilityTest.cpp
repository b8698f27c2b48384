// Every acknowledged write survives the writer being killed with SIGKILL at
// a random point of a stream of writes; a batch is there whole or not at all.
// scripts/killtest runs the same stream and check as a separate program.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "tests/engine/platform/store/KillWriter.h"
#include "tests/engine/platform/store/StoreTestSupport.h"

namespace {

using engine::KeyValueStore;
using storetest::StoreTest;

constexpr int kRounds = 25;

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
      storetest::WriteUntilKilled(file, round, [ackFd = pipeFds[1]](int i) {
        if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
      });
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
    const storetest::RoundCheck check = storetest::CheckRound(*store, round, acked);
    EXPECT_EQ(check.lost, 0) << "round " << round << ": " << check.firstProblem;
    EXPECT_EQ(check.torn, 0) << "round " << round << ": " << check.firstProblem;
    EXPECT_EQ(check.firstProblem, "") << "round " << round;
  }
}

}  // namespace
