/*
 * Connects to a host over a Unix domain socket and exchanges protocol lines with it without
 * blocking the game. Send() encodes a message into pending_ and Flush() writes as much as the
 * socket accepts; Poll() flushes again, reads what has arrived and decodes it into calls. fd_ is
 * the shared state: Disconnect() sets it to -1, which ends the loops and turns later sends into
 * no-ops. There is no reconnection.
 */
#include "engine/platform/HostChannelSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string ErrnoText() { return std::strerror(errno); }

// The host is a local peer: a socket of another user (a stale or planted
// path) is not our host.
bool PeerIsSameUser(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  return cred.uid == geteuid();
}

}  // namespace

std::unique_ptr<HostChannelSocket> HostChannelSocket::Connect(const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // A path of exactly the array's size is refused too, which leaves a zero byte after it from the
  // zeroed addr.
  if (path.empty() || path.size() >= sizeof addr.sun_path) {
    Log::Error("[Host] host socket path is empty or too long: '" + path + "'; running without a host");
    return nullptr;
  }
  std::memcpy(addr.sun_path, path.data(), path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    Log::Error("[Host] cannot create a socket: " + ErrnoText() + "; running without a host");
    return nullptr;
  }
  if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    Log::Error("[Host] no host at '" + path + "': " + ErrnoText() + "; running without a host");
    close(fd);
    return nullptr;
  }
  // Checked before the channel exists, so no message goes to another user's process.
  if (!PeerIsSameUser(fd)) {
    Log::Error("[Host] the process at '" + path + "' runs as another user; running without a host");
    close(fd);
    return nullptr;
  }
  // Set after connect(), which may therefore block; from here on reads and writes return at once.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  Log::Info("[Host] connected to the host at '" + path + "'");
  return std::unique_ptr<HostChannelSocket>(new HostChannelSocket(fd, path));
}

HostChannelSocket::~HostChannelSocket() {
  if (fd_ >= 0) close(fd_);
}

void HostChannelSocket::Send(std::string_view message) {
  if (fd_ < 0) return;
  std::string line = host_protocol::EncodeInvoke(message);
  // The check covers the whole line, so a message is queued entirely or not at all and the host
  // never gets half a line followed by another.
  if (pending_.size() + line.size() > kMaxPendingBytes) {
    Log::Warning("[Host] the host is not reading; message dropped: " + std::string(message));
    return;
  }
  pending_ += line;
  Flush();
}

void HostChannelSocket::Flush() {
  while (fd_ >= 0 && !pending_.empty()) {
    // MSG_NOSIGNAL makes a closed peer show up as an error here; the default SIGPIPE would end the
    // process.
    const ssize_t n = send(fd_, pending_.data(), pending_.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) {
      // send() may take part of the data. With 100 bytes pending and 60 taken, the last 40 stay at
      // the front for the next round.
      pending_.erase(0, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return;  // the rest goes with the next poll
    } else {
      Disconnect("sending failed: " + ErrnoText());
    }
  }
}

void HostChannelSocket::Poll(std::vector<HostCall>& out) {
  Flush();
  std::vector<std::string> lines;
  char buffer[4096];
  // Reads until the socket is empty or the connection ends.
  while (fd_ >= 0) {
    const ssize_t n = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) {
      reader_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), lines);
    } else if (n == 0) {
      Disconnect("the host closed the connection");
    } else if (errno == EINTR) {
      continue;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      break;
    } else {
      Disconnect("receiving failed: " + ErrnoText());
    }
  }
  if (const int dropped = reader_.TakeDroppedCount(); dropped > 0) {
    Log::Warning("[Host] ignored " + std::to_string(dropped) + " overlong line(s) from the host");
  }
  // Runs after a disconnect as well, so complete lines that the host sent before closing still
  // become calls.
  for (const std::string& line : lines) {
    std::string error;
    if (std::optional<HostCall> call = host_protocol::DecodeCall(line, error)) {
      out.push_back(std::move(*call));
    } else {
      Log::Warning("[Host] ignored a line from the host (" + error + ")");
    }
  }
}

bool HostChannelSocket::WaitForIncoming(int timeoutMs) {
  if (fd_ < 0) return false;
  pollfd p{fd_, POLLIN, 0};
  // A hang-up or error also counts as something arriving, and the next Poll() then finds out
  // which. A timeout or an interrupted wait gives false.
  return ::poll(&p, 1, timeoutMs) > 0;
}

std::string HostChannelSocket::Describe() const {
  return (fd_ >= 0 ? "host at '" : "disconnected host at '") + path_ + "'";
}

void HostChannelSocket::Disconnect(const std::string& why) {
  Log::Error("[Host] " + why + "; messages are dropped from now on");
  // Callers build `why` from errno before this, so close() cannot change the reported reason.
  close(fd_);
  fd_ = -1;
  // Unsent messages are discarded, as no later connection could take them.
  pending_.clear();
}

}  // namespace engine
