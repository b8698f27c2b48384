#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/social/SocialClient.h"

namespace engine {

// Where the network lives and how long the game waits for it. None of it
// is secret: the access token comes from the player's own login.
struct HttpSocialSettings {
  std::string apiUrl = "https://api.vk.com/method";
  std::string authorizeUrl = "https://oauth.vk.com/authorize";
  std::string redirectUrl = "https://oauth.vk.com/blank.html";
  std::string appId;
  std::string apiVersion = "5.131";
  long connectTimeoutMs = 5000;
  long timeoutMs = 10000;
  // Longer answers (an API answer or a photo) fail as a transfer error.
  std::size_t maxAnswerBytes = 8 * 1024 * 1024;
};

// The client over HTTP (libcurl). Requests run one after another on a
// worker thread; their completions come back to the main thread through
// the frame. The token is kept in memory only and never written to the
// log, which names methods and statuses only.
class HttpSocialClient final : public SocialClient {
public:
  // Opens the authorization page for the player (the desktop's browser).
  using PageOpener = std::function<void(const std::string& address)>;

  HttpSocialClient(HttpSocialSettings settings, PageOpener openPage);
  ~HttpSocialClient() override;

  bool IsLoggedIn() const override { return TokenSecondsLeft() > 0.0; }
  // With a valid token and no forced page: logged in again at once (in the
  // next frame). Otherwise the authorization page opens and the login ends
  // when its token is handed to AcceptToken.
  void Login() override;
  void Logout() override;
  // The token the authorization page gave back.
  void AcceptToken(std::string accessToken, std::string userId, double validSeconds);
  std::string TokenUserId() const override { return IsLoggedIn() ? userId_ : std::string(); }
  double TokenSecondsLeft() const override;

  void Call(SocialRequest request) override;
  void DownloadImage(const std::string& address, ImageHandler onComplete, std::any callerData) override;

  // The page Login opens, with the settings flags of the next login.
  std::string AuthorizationAddress() const;
  // "users.get?a=1" as sent: without the token, for tests and messages.
  std::string AddressWithoutToken(const std::string& methodAndQuery) const;

private:
  struct Transfer {
    long status = 0;
    std::string body;
    std::string failure;  // empty when an answer arrived
  };
  using Job = std::function<void()>;

  void Enqueue(Job job);
  void WorkerLoop();
  Transfer Fetch(const std::string& address, bool followRedirects);

  HttpSocialSettings config_;
  PageOpener openPage_;
  std::string token_;
  std::string userId_;
  std::chrono::steady_clock::time_point expiresAt_{};

  std::mutex jobsMutex_;
  std::condition_variable jobsReady_;
  std::deque<Job> jobs_;
  std::atomic<bool> stopping_{false};
  std::thread worker_;
};

}  // namespace engine
