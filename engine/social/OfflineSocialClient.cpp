/*
 * Answers logins, calls and downloads alike with one offline error, posted to the base class's
 * queue so that it arrives through Deliver and not inside the request.
 */
#include "engine/social/OfflineSocialClient.h"

#include <nlohmann/json.hpp>

namespace engine {

SocialError OfflineSocialClient::OfflineError() {
  const nlohmann::json json = {{"error", {{"error_code", -1}, {"error_msg", kMessage}}}};
  return {SocialError::Kind::Offline, kMessage, json.dump()};
}

void OfflineSocialClient::Login() {
  EnsureDelivery();
  Post([this] { ShowErrorNotice(OfflineError()); });
}

void OfflineSocialClient::Call(SocialRequest request) {
  EnsureDelivery();
  Post([done = std::move(request.onComplete)] {
    if (done) done({OfflineError(), {}});
  });
}

void OfflineSocialClient::DownloadImage(const std::string&, ImageHandler onComplete, std::any callerData) {
  EnsureDelivery();
  // The caller's data moves into the completion, which runs after this call has returned.
  Post([done = std::move(onComplete), data = std::move(callerData)] {
    if (done) done({OfflineError(), nullptr}, data);
  });
}

}  // namespace engine
