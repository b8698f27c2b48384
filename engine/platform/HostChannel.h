#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One call from the host into the game: a method of a named scene object
// with one text argument (the way a phone host reaches the game).
struct HostCall {
  std::string object;
  std::string method;
  std::string text;
};

// The link to the application that hosts the game (the phone app that
// shows advertisements). The game sends it short texts; the host answers
// with calls that are delivered on the main thread between frames.
//
// The process has one channel. Without a host (the default) every message
// is dropped, as on a device where the host class is missing.
class HostChannel {
public:
  virtual ~HostChannel() = default;

  // False for the no-host channel: the game then runs without a host.
  virtual bool present() const = 0;
  // Hands one text to the host's "invoke".
  virtual void Send(std::string_view message) = 0;
  // Appends the calls that arrived since the last poll; never blocks.
  virtual void Poll(std::vector<HostCall>& out) = 0;
  // Blocks up to `timeoutMs` until something arrives; true when it did.
  // Only tools and tests use it: the game itself never waits for its host.
  virtual bool WaitForIncoming(int timeoutMs) {
    (void)timeoutMs;
    return false;
  }
  virtual std::string Describe() const = 0;

  // The process's channel; on first use made from $HEROCITY_HOST (see Create),
  // else the no-host channel.
  static HostChannel& Current();
  static void Install(std::unique_ptr<HostChannel> channel);
  // "none", "log" or "unix:PATH" (a host listening on a local socket). An address
  // that cannot be used gives the no-host channel, with an error line.
  static std::unique_ptr<HostChannel> Create(std::string_view address);
};

}  // namespace engine
