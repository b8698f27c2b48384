#pragma once

#include <any>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/social/SocialTypes.h"

namespace engine {

// The game's link to the social network: login, the token's owner and
// lifetime, API calls and image downloads. Every completion runs on the
// main thread at the start of a later frame, never inside the call that
// asked for it, so a caller may finish setting itself up after asking.
class SocialClient {
public:
  using ImageHandler = std::function<void(const SocialImageResult&, const std::any& callerData)>;

  SocialClient();
  virtual ~SocialClient();
  SocialClient(const SocialClient&) = delete;
  SocialClient& operator=(const SocialClient&) = delete;

  // The client the game uses; an offline one until another is installed.
  static SocialClient& Shared();
  static bool HasShared();
  static void SetShared(std::unique_ptr<SocialClient> client);

  virtual bool IsLoggedIn() const = 0;
  // Starts the network's authorization; `loggedIn` is raised when it succeeds.
  virtual void Login() = 0;
  virtual void Logout() = 0;
  Event<>& loggedIn() { return loggedIn_; }

  // The user the current token belongs to (empty when logged out) and how
  // long the token stays valid, in seconds (0 when logged out).
  virtual std::string TokenUserId() const = 0;
  virtual double TokenSecondsLeft() const = 0;

  SocialSettings& settings() { return settings_; }
  const SocialSettings& settings() const { return settings_; }

  virtual void Call(SocialRequest request) = 0;
  // `callerData` comes back with the result, so one handler can serve many
  // downloads.
  virtual void DownloadImage(const std::string& address, ImageHandler onComplete, std::any callerData) = 0;

  // A network user from one element of an API answer; none when the
  // element is no object or has no numeric id.
  static std::optional<SocialUser> ParseUser(const nlohmann::json& object);

  // Tells the player that a request failed: raises `errorNotice`, or logs
  // the message when nobody shows notices.
  void ShowErrorNotice(const SocialError& error);
  Event<const SocialError&>& errorNotice() { return errorNotice_; }

  // Runs the completions that are due: those posted before this call.
  // The frame does it for every live client; tests may call it directly.
  void Deliver();

protected:
  // Queues `completion` for the main thread; callable from any thread.
  void Post(std::function<void()> completion);
  // Makes sure the current runtime delivers completions each frame. Main
  // thread only.
  static void EnsureDelivery();

private:
  Event<> loggedIn_;
  Event<const SocialError&> errorNotice_;
  SocialSettings settings_;
  std::mutex queueMutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace engine
