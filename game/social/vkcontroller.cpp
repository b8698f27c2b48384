/*
 * Runs one login-and-query round trip against the network client and writes the outcome to the
 * log. Start either asks at once or waits for the login event, and the answer to RequestTestUser
 * ends in OnTestUser. Both callbacks hold a Ref instead of `this`, because the component may be
 * gone when they fire.
 */
#include "game/social/vkcontroller.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/social/SocialClient.h"
#include "engine/social/UrlEncoding.h"
#include "game/social/VkIntegration.h"

namespace game {

void vkcontroller::Start() {
  engine::SocialClient& client = VkClient();
  if (client.IsLoggedIn()) {
    RequestTestUser();
    return;
  }
  const engine::Ref<vkcontroller> self = this;
  // Subscribed before Login, so a login that completes within the call is not missed.
  loggedIn_ = client.loggedIn().Subscribe([self] {
    if (vkcontroller* test = self.Get()) test->RequestTestUser();
  });
  client.Login();
}

void vkcontroller::RequestTestUser() {
  const engine::Ref<vkcontroller> self = this;
  VkClient().Call({"users.get?user_ids=" + engine::UrlEncode(VkIntegration::Instance().TestUserId) + "&photo_50",
                   [self](const engine::SocialResponse& answer) {
                     if (vkcontroller* test = self.Get()) test->OnTestUser(answer);
                   }});
}

void vkcontroller::OnTestUser(const engine::SocialResponse& answer) {
  if (answer.error) {
    engine::Log::Info(answer.error->message);
    return;
  }
  // With exceptions off, malformed text gives a discarded value, which is_object() below turns
  // down.
  const nlohmann::json json = nlohmann::json::parse(answer.text, nullptr, false);
  // The order matters: each test makes the next one valid, and element 0 is read only from a
  // non-empty array.
  const bool hasUser =
      json.is_object() && json.contains("response") && json["response"].is_array() && !json["response"].empty();
  const auto user = hasUser ? engine::SocialClient::ParseUser(json["response"][0]) : std::nullopt;
  if (!user) {
    engine::Log::Info("the answer holds no user");
    return;
  }
  engine::Log::Info("user id is " + std::to_string(user->id));
  engine::Log::Info("user name is " + user->first_name);
  engine::Log::Info("user last name is " + user->last_name);
}

}  // namespace game
