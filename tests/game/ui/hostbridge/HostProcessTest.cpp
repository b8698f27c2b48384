// The game side against the stand-in host running as its own process.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/platform/HostChannel.h"
#include "game/ui/SendMsgAndroidUtil.h"
#include "tests/engine/core/TestSupport.h"

// POSIX leaves this declaration to the program. The constructor passes it to posix_spawn, so the
// host runs with the test's own environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using game::SendMsgAndroidUtil;

// Runs hostsim with `args` and waits until it listens.
class HostProcess {
public:
  explicit HostProcess(std::vector<std::string> args) {
    // mkdtemp writes the unique suffix over the X's in place, so this has to be a writable array
    // and not a pointer to a literal.
    char dir[] = "/tmp/herocity-hostsim-XXXXXX";
    dir_ = mkdtemp(dir);
    path_ = dir_ + "/host.sock";
    // The program path goes first because it becomes argv[0]; the caller's options end up after
    // the fixed ones.
    args.insert(args.begin(), {HOSTSIM_PATH, "--socket", path_, "--timeout", "30"});
    std::vector<char*> argv;
    // These pointers reach into the strings of `args`, which must not be changed or resized before
    // the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    EXPECT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    EXPECT_EQ(posix_spawn(&pid_, HOSTSIM_PATH, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up its copy of the write end; while it stayed open, ReadLine would block
    // instead of seeing the end of the output once the host is gone.
    close(out[1]);
    stdout_ = fdopen(out[0], "r");
    // Blocks until the host prints its first line, so a constructed object is ready to be
    // connected to or has listening() false.
    listening_ = ReadLine().rfind("listening ", 0) == 0;
  }
  ~HostProcess() {
    // Guards the initial -1: kill() with that pid would signal every process the user may signal.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      // Reaps the child so that no zombie is left, and makes sure it has ended before its
      // directory is removed.
      waitpid(pid_, nullptr, 0);
    }
    if (stdout_) std::fclose(stdout_);
    fs::remove_all(dir_);
  }
  // One line of what the host printed (blocks until it comes).
  std::string ReadLine() {
    char line[1024];
    // End of output gives an empty string, the same as a blank line. A line longer than the buffer
    // would come back in pieces over several calls.
    if (!stdout_ || !std::fgets(line, sizeof line, stdout_)) return {};
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }
  bool listening() const { return listening_; }
  std::string address() const { return "unix:" + path_; }

private:
  std::string dir_;
  std::string path_;
  pid_t pid_ = -1;
  FILE* stdout_ = nullptr;
  bool listening_ = false;
};

class HostProcessTest : public coretest::RuntimeTest {
protected:
  // The channel is installed globally, so it is taken out here to keep the next test from
  // inheriting it.
  ~HostProcessTest() override { engine::HostChannel::Install(nullptr); }

  // A failed ASSERT leaves just this function, not the test that called it. Reading "connected"
  // here also uses that line up, so a test's next ReadLine starts with what the host prints
  // afterwards.
  void Connect(HostProcess& host) {
    ASSERT_TRUE(host.listening());
    engine::HostChannel::Install(engine::HostChannel::Create(host.address()));
    ASSERT_TRUE(engine::HostChannel::Current().present());
    ASSERT_EQ(host.ReadLine(), "connected");
  }
  // Runs frames until `done` holds, waiting on the socket (never on a clock)
  // between them; bounded so a silent host fails the test instead of hanging.
  template <class Pred>
  bool FramesUntil(Pred done) {
    for (int i = 0; i < 100 && !done(); ++i) {
      engine::HostChannel::Current().WaitForIncoming(2000);
      Step();
    }
    return done();
  }
};

TEST_F(HostProcessTest, TheHostAnswersARewardRequestAndTheRewardRuns) {
  HostProcess host({"--delay", "0.05"});
  Connect(host);
  int paid = 0;
  SendMsgAndroidUtil::Instance().NotifyMessage("Game Start");
  SendMsgAndroidUtil::Instance().ClickWatchAdBtn("addcoin", [&] { ++paid; });
  EXPECT_EQ(host.ReadLine(), "received MsgGame Start");
  EXPECT_EQ(host.ReadLine(), "received Rewardaddcoin");
  // No frame has run since the click: ReadLine reads the host's output but does not step the game.
  EXPECT_EQ(paid, 0) << "nothing pays before the host answers";
  ASSERT_TRUE(FramesUntil([&] { return paid > 0; }));
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(host.ReadLine(), "answered GetAndroidMsg Rewardaddcoin");
}

TEST_F(HostProcessTest, ARewardConfirmedTwiceRunsOnceAndLogsTheError) {
  HostProcess host({"--delay", "0", "--repeat", "2"});
  Connect(host);
  int paid = 0;
  SendMsgAndroidUtil::Instance().ClickWatchAdBtn("revive", [&] { ++paid; });
  // Waits for the log line rather than for the payment, because the second answer is the one that
  // finds no action left; by then both have been handled.
  ASSERT_TRUE(FramesUntil([&] { return log_.Contains("参数异常或未注册Action:Rewardrevive"); }));
  EXPECT_EQ(paid, 1);
}

TEST_F(HostProcessTest, CustomRewardsFromTheHostReachTheHandler) {
  HostProcess host({"--custom", "gemm5", "--custom", "gemm0"});
  std::vector<int> counts;
  engine::HostChannel::Install(nullptr);
  // The handler is registered before connecting because the test sends nothing afterwards: the
  // host's rewards come unasked.
  SendMsgAndroidUtil::Instance().AddCustomAdReward([&](int n) { counts.push_back(n); });
  Connect(host);
  // The zero amount is the second of the two, so its log line shows that the 5 before it has been
  // dealt with as well.
  ASSERT_TRUE(FramesUntil([&] { return log_.Contains("数量异常:0"); }));
  EXPECT_EQ(counts, std::vector<int>{5});
}

}  // namespace
