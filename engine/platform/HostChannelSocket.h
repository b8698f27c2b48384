#pragma once

#include <memory>
#include <string>

#include "engine/platform/HostChannel.h"
#include "engine/platform/HostChannelProtocol.h"

namespace engine {

// A host process reached through a local (Unix domain) socket that the host
// listens on, speaking the line protocol of HostChannelProtocol.h. Only the
// peer this channel connected to can talk to the game, and only when it runs
// as the same user; its lines are bounded and parsed as data.
class HostChannelSocket final : public HostChannel {
public:
  // Null, with an error line, when no host listens at `path` or the peer is
  // another user's process.
  static std::unique_ptr<HostChannelSocket> Connect(const std::string& path);
  ~HostChannelSocket() override;
  HostChannelSocket(const HostChannelSocket&) = delete;
  HostChannelSocket& operator=(const HostChannelSocket&) = delete;

  bool present() const override { return true; }
  void Send(std::string_view message) override;
  void Poll(std::vector<HostCall>& out) override;
  bool WaitForIncoming(int timeoutMs) override;
  std::string Describe() const override;

  bool connected() const { return fd_ >= 0; }

private:
  HostChannelSocket(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  void Flush();
  void Disconnect(const std::string& why);

  // Messages not yet taken by the host; bounded so that a host that stops
  // reading cannot make the game grow without limit.
  static constexpr std::size_t kMaxPendingBytes = 64 * 1024;

  int fd_;
  std::string path_;
  std::string pending_;
  HostLineReader reader_;
};

}  // namespace engine
