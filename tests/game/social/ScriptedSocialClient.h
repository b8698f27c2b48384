/*
 * Replaces the social network in tests by recording what is asked of it and running the stored
 * handlers on demand. Call and DownloadImage append entries, and Answer, Fail, Deliver and
 * FailDownload complete an entry by its index. Completed entries stay in their lists, so an index
 * counts from the first request of the test. Login only records the settings in force, and the
 * login itself happens when the test calls LogInAs.
 */
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/social/SocialClient.h"

namespace socialtest {

// A client whose answers the test gives, in any order it likes: every call
// and download waits in a list until the test completes it.
class ScriptedSocialClient final : public engine::SocialClient {
public:
  struct PendingCall {
    std::string methodAndQuery;
    std::function<void(const engine::SocialResponse&)> done;
  };
  struct PendingDownload {
    std::string address;
    ImageHandler done;
    std::any data;
  };
  // Copies of the settings at the moment of Login, so later changes to them do not alter what was
  // seen.
  struct LoginSeen {
    bool forceAuthorizationPage;
    bool revokeToken;
  };

  std::vector<PendingCall> calls;
  std::vector<PendingDownload> downloads;
  std::vector<LoginSeen> logins;
  int logouts = 0;
  // Being logged in means that this is not empty, so Logout only has to clear it.
  std::string userId;
  double secondsLeft = 0.0;

  bool IsLoggedIn() const override { return !userId.empty(); }
  void Login() override { logins.push_back({settings().forceAuthorizationPage, settings().revokeToken}); }
  void Logout() override {
    ++logouts;
    userId.clear();
  }
  std::string TokenUserId() const override { return userId; }
  // Logout leaves secondsLeft as it was, so the check is what makes a logged-out client report 0.
  double TokenSecondsLeft() const override { return IsLoggedIn() ? secondsLeft : 0.0; }
  void Call(engine::SocialRequest request) override {
    calls.push_back({request.methodAndQuery, std::move(request.onComplete)});
  }
  void DownloadImage(const std::string& address, ImageHandler done, std::any data) override {
    downloads.push_back({address, std::move(done), std::move(data)});
  }

  // The authorization page gave a token for `id`.
  void LogInAs(const std::string& id) {
    // The id and the lifetime of one day, 86400 seconds, are set before the event so that its
    // handlers already see a logged-in client.
    userId = id;
    secondsLeft = 86400.0;
    loggedIn().Raise();
  }
  std::vector<std::string> CallTexts() const {
    std::vector<std::string> texts;
    for (const PendingCall& call : calls) texts.push_back(call.methodAndQuery);
    return texts;
  }
  // An empty error marks success. An index without a recorded call makes at() throw, which fails
  // the test.
  void Answer(std::size_t index, const std::string& json) { calls.at(index).done({std::nullopt, json}); }
  void Fail(std::size_t index, const std::string& message) {
    calls.at(index).done({engine::SocialError{engine::SocialError::Kind::Api, message, "{}"}, {}});
  }
  // Completes download `index` with `picture`, or with a small grey one.
  engine::PicturePtr Deliver(std::size_t index, engine::PicturePtr picture = nullptr) {
    if (!picture) {
      std::string error;
      // Two by two pixels with four bytes each make the 16 bytes.
      picture = engine::Picture::FromPixels(2, 2, std::vector<unsigned char>(16, 128), error);
    }
    downloads.at(index).done({std::nullopt, picture}, downloads.at(index).data);
    // Returned so that a test can compare the picture it finds later with the one delivered.
    return picture;
  }
  void FailDownload(std::size_t index, const std::string& message) {
    // A failed download passes no picture, but it still hands back the data given with the
    // request.
    downloads.at(index).done({engine::SocialError{engine::SocialError::Kind::Transport, message, "{}"}, nullptr},
                             downloads.at(index).data);
  }
};

}  // namespace socialtest
