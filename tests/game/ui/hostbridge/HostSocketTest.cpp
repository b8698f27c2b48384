/*
 * Drives the socket channel against a listener owned by the test, in one thread and without a real
 * host. A test connects first and accepts second, which works because the kernel queues the
 * connection on the listening socket. From then on the test writes raw bytes or hangs up on its
 * end, and uses WaitForIncoming followed by Poll on the channel's end to turn them into calls.
 * What was refused is checked through the log.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/HostChannelProtocol.h"
#include "engine/platform/HostChannelSocket.h"
#include "tests/engine/core/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// A listening socket in a private temp dir, played by the test itself so it
// can write exactly the bytes a misbehaving host would.
class FakeHost {
public:
  FakeHost() {
    char dir[] = "/tmp/herocity-host-XXXXXX";
    dir_ = mkdtemp(dir);
    path_ = dir_ + "/host.sock";
    listenFd_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // `addr` starts zeroed and the copy stops one byte short of the field, so the path stays
    // null-terminated.
    path_.copy(addr.sun_path, sizeof addr.sun_path - 1);
    EXPECT_EQ(bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(listen(listenFd_, 1), 0);
  }
  ~FakeHost() {
    if (peerFd_ >= 0) close(peerFd_);
    close(listenFd_);
    fs::remove_all(dir_);
  }
  void Accept() { peerFd_ = accept(listenFd_, nullptr, nullptr); }
  // A short write fails the test too, since the cases depend on the exact bytes arriving.
  void Write(const std::string& bytes) { ASSERT_EQ(write(peerFd_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  std::string ReadSome() {
    char buffer[512];
    // A single blocking read: it returns what is there, up to the buffer size, and an empty string
    // once the peer has closed or the read fails.
    const ssize_t n = read(peerFd_, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
  }
  void Hangup() {
    close(peerFd_);
    // Keeps the destructor from closing the same number twice, which by then could belong to
    // another descriptor.
    peerFd_ = -1;
  }
  const std::string& path() const { return path_; }

private:
  std::string dir_;
  std::string path_;
  int listenFd_ = -1;
  int peerFd_ = -1;
};

class HostSocketTest : public coretest::RuntimeTest {};

TEST_F(HostSocketTest, MessagesReachThePeerAsInvokeLines) {
  FakeHost host;
  std::unique_ptr<engine::HostChannelSocket> channel = engine::HostChannelSocket::Connect(host.path());
  ASSERT_TRUE(channel);
  host.Accept();
  channel->Send("Rewardaddcoin");
  EXPECT_EQ(host.ReadSome(), "invoke\tRewardaddcoin\n");
}

TEST_F(HostSocketTest, OnlyWellFormedBoundedLinesBecomeCalls) {
  FakeHost host;
  std::unique_ptr<engine::HostChannelSocket> channel = engine::HostChannelSocket::Connect(host.path());
  ASSERT_TRUE(channel);
  host.Accept();
  host.Write("garbage\n");
  host.Write("call\tUtil\tGetAndroidMsg\n");
  // The line is ten bytes over the limit before its first tab, so it has to be dropped whole and
  // its tail must not pass for a message.
  host.Write(std::string(engine::host_protocol::kMaxLineBytes + 10, 'x') + "\tUtil\tGetAndroidMsg\tRewardx\n");
  host.Write("call\tUtil\tGetAndroidMsg\tReward");  // split across two writes
  ASSERT_TRUE(channel->WaitForIncoming(5000));
  std::vector<engine::HostCall> calls;
  // At this point the last line has no line feed yet, so its first half has to be kept inside the
  // channel until the next Poll completes it.
  channel->Poll(calls);
  host.Write("addcoin\n");
  ASSERT_TRUE(channel->WaitForIncoming(5000));
  channel->Poll(calls);

  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, "Rewardaddcoin");
  // One warning for each bad line: the unknown word, the call without a text field and the
  // overlong line.
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 3);
  EXPECT_TRUE(log_.Contains("[Host] ignored 1 overlong line(s) from the host"));
}

TEST_F(HostSocketTest, AHostThatHangsUpLeavesTheGameRunningWithoutIt) {
  FakeHost host;
  std::unique_ptr<engine::HostChannelSocket> channel = engine::HostChannelSocket::Connect(host.path());
  ASSERT_TRUE(channel);
  host.Accept();
  host.Hangup();
  // A closed peer counts as something incoming, so the wait returns true and the following Poll is
  // what discovers the hangup.
  ASSERT_TRUE(channel->WaitForIncoming(5000));
  std::vector<engine::HostCall> calls;
  channel->Poll(calls);
  EXPECT_FALSE(channel->connected());
  channel->Send("PauseGame");  // dropped, no crash, no signal
  EXPECT_TRUE(log_.Contains("[Host] the host closed the connection; messages are dropped from now on"));
}

TEST_F(HostSocketTest, NoListenerMeansNoHost) {
  EXPECT_FALSE(engine::HostChannelSocket::Connect("/tmp/herocity-no-such-host.sock"));
  // Where Connect returns null, Create still returns an object, one whose present() is false, so
  // its caller can use the result without a null check.
  const std::unique_ptr<engine::HostChannel> channel =
      engine::HostChannel::Create("unix:/tmp/herocity-no-such-host.sock");
  EXPECT_FALSE(channel->present());
  // One error from the direct Connect and one from Create. The count is taken before the next line
  // tries an address of another scheme.
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 2);
  EXPECT_FALSE(engine::HostChannel::Create("tcp:1.2.3.4:80")->present());
}

}  // namespace
