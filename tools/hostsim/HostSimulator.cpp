/*
 * Plays the host's end of a Unix socket for one game, in a single thread. Run opens the socket,
 * waits for a peer of the same user, sends the custom rewards and then stays in Serve until the
 * connection ends. Serve sleeps in poll until bytes arrive or the earliest queued answer falls
 * due; HandleLine fills answers_ and SendDueAnswers empties it. gameFd_ is the shared sign of a
 * live connection: SendLine sets it to -1 when a send fails, and that ends the loop.
 */
#include "tools/hostsim/HostSimulator.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace hostsim {
namespace {

void Say(const std::string& line) {
  // The flush matters when stdout is a pipe: without it a script waiting for "listening" or
  // "received" would see nothing until the buffer filled.
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void Complain(const std::string& line) { std::fprintf(stderr, "hostsim: %s\n", line.c_str()); }

int MillisUntil(std::chrono::steady_clock::time_point t) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t - std::chrono::steady_clock::now()).count();
  // A time already past gives 0, since poll takes a negative timeout as "wait for ever". The 60 s
  // cap may wake a caller early, which is harmless because both callers loop and work out the wait
  // again.
  return static_cast<int>(std::clamp<long long>(ms, 0, 60'000));
}

}  // namespace

HostSimulator::~HostSimulator() {
  if (gameFd_ >= 0) close(gameFd_);
  if (listenFd_ >= 0) {
    close(listenFd_);
    unlink(options_.socketPath.c_str());
  }
}

int HostSimulator::Run() {
  if (!Listen()) return 1;
  Say("listening " + options_.socketPath);
  if (!AcceptGame()) return 1;
  Say("connected");
  for (const std::string& text : options_.customRewards) {
    SendLine(engine::host_protocol::EncodeCall({"Util", "CustomReward", text}));
  }
  Serve();
  Say("disconnected");
  return 0;
}

bool HostSimulator::Listen() {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // The >= keeps room for the closing zero byte, which memcpy below does not copy but the zeroed
  // addr supplies. With the 108-byte sun_path of Linux the longest path is 107 bytes.
  if (options_.socketPath.empty() || options_.socketPath.size() >= sizeof addr.sun_path) {
    Complain("the socket path is empty or too long");
    return false;
  }
  std::memcpy(addr.sun_path, options_.socketPath.data(), options_.socketPath.size());
  // Never take over a path that is something else than an old socket of ours.
  struct stat st {};
  // lstat looks at a symbolic link itself, so a link to a socket is refused as well.
  if (lstat(options_.socketPath.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode) || st.st_uid != geteuid()) {
      Complain("'" + options_.socketPath + "' exists and is not our socket");
      return false;
    }
    // bind fails on a path that exists, so the socket file left by an earlier run has to go first.
    unlink(options_.socketPath.c_str());
  }
  listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // bind creates the file with the rights the umask leaves, so the mask must be set before it. It
  // holds for the whole process and is put back at once.
  const mode_t old = umask(0077);  // only this user may connect
  const bool bound = listenFd_ >= 0 && bind(listenFd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
  umask(old);
  if (!bound || listen(listenFd_, 1) != 0) {
    Complain("cannot listen on '" + options_.socketPath + "': " + std::strerror(errno));
    return false;
  }
  return true;
}

bool HostSimulator::AcceptGame() {
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(options_.timeoutSeconds));
  while (Clock::now() < deadline) {
    pollfd p{listenFd_, POLLIN, 0};
    // A timeout, a signal and an error all lead back to the deadline test, so a limit above 60 s
    // is waited out in several rounds.
    if (::poll(&p, 1, MillisUntil(deadline)) <= 0) continue;
    const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ucred cred{};
    socklen_t len = sizeof cred;
    // The kernel supplies the peer's user id. A refused peer does not end the wait; the next one
    // may still connect before the deadline.
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != geteuid()) {
      Complain("refused a peer of another user");
      close(fd);
      continue;
    }
    gameFd_ = fd;
    return true;
  }
  Complain("no game connected in time");
  return false;
}

void HostSimulator::Serve() {
  char buffer[4096];
  while (gameFd_ >= 0) {
    // With no answer queued, -1 lets poll sleep until the game sends something or hangs up.
    int wait = -1;
    if (!answers_.empty()) {
      const auto next = std::min_element(answers_.begin(), answers_.end(),
                                         [](const Answer& a, const Answer& b) { return a.due < b.due; });
      wait = MillisUntil(next->due);
    }
    pollfd p{gameFd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, wait);
    if (ready > 0) {
      const ssize_t n = recv(gameFd_, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      std::vector<std::string> lines;
      // Chunks of a stream do not follow line ends, so one recv may complete no line or several.
      reader_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), lines);
      if (const int dropped = reader_.TakeDroppedCount(); dropped > 0) Complain("ignored an overlong line");
      for (const std::string& line : lines) HandleLine(line);
    }
    // Runs after a poll timeout too, which is how an answer gets out while the game is silent.
    SendDueAnswers();
  }
}

void HostSimulator::HandleLine(const std::string& line) {
  std::string error;
  const std::optional<std::string> message = engine::host_protocol::DecodeInvoke(line, error);
  if (!message) {
    Complain("ignored a line (" + error + ")");
    return;
  }
  Say("received " + *message);
  // Rewarded videos and purchases are confirmed; everything else is news.
  if (message->rfind("Reward", 0) != 0 && message->rfind("Purchase", 0) != 0) return;
  const auto due =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options_.delaySeconds));
  // Repeated answers share one due time and go out back to back. The text is echoed unchanged:
  // "RewardX" comes back as "RewardX".
  for (int i = 0; i < options_.repeat; ++i) answers_.push_back({due, {"Util", "GetAndroidMsg", *message}});
}

void HostSimulator::SendDueAnswers() {
  const auto now = Clock::now();
  for (auto it = answers_.begin(); it != answers_.end();) {
    if (it->due > now) {
      ++it;
      continue;
    }
    if (SendLine(engine::host_protocol::EncodeCall(it->call))) Say("answered " + it->call.method + " " + it->call.text);
    // The answer is dropped whether or not it was sent; after a failed send the connection is gone
    // and the rest could not be delivered either.
    it = answers_.erase(it);
  }
}

bool HostSimulator::SendLine(const std::string& line) {
  std::size_t sent = 0;
  while (gameFd_ >= 0 && sent < line.size()) {
    // send may take only part of the line, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error return instead of a SIGPIPE that would kill the process.
    const ssize_t n = send(gameFd_, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(gameFd_);
      gameFd_ = -1;
      return false;
    }
    sent += static_cast<std::size_t>(n);
  }
  return gameFd_ >= 0;
}

}  // namespace hostsim
