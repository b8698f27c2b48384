#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/platform/HostChannelProtocol.h"

namespace hostsim {

struct Options {
  std::string socketPath;
  double delaySeconds = 1.0;               // between a "Reward…" request and its answer
  int repeat = 1;                          // answers per request (2 shows a double confirmation)
  std::vector<std::string> customRewards;  // CustomReward texts sent on connect
  double timeoutSeconds = 60.0;            // give up when no game connects
};

// Listens on a local socket for one game at a time, prints every message
// it receives and answers each "Reward…" request after the delay with
// GetAndroidMsg on "Util", as the phone host does after a watched video.
class HostSimulator {
public:
  explicit HostSimulator(Options options) : options_(std::move(options)) {}
  ~HostSimulator();
  HostSimulator(const HostSimulator&) = delete;
  HostSimulator& operator=(const HostSimulator&) = delete;

  // Serves one game until it disconnects. Returns the process exit code.
  int Run();

private:
  using Clock = std::chrono::steady_clock;
  struct Answer {
    Clock::time_point due;
    engine::HostCall call;
  };

  bool Listen();
  bool AcceptGame();
  void Serve();
  void HandleLine(const std::string& line);
  void SendDueAnswers();
  bool SendLine(const std::string& line);

  Options options_;
  int listenFd_ = -1;
  int gameFd_ = -1;
  engine::HostLineReader reader_;
  std::vector<Answer> answers_;
};

}  // namespace hostsim
