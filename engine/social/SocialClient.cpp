/*
 * Holds the one shared client and the completion queue that concrete clients fill through Post and
 * Deliver empties. Each client is tracked by SocialDelivery from construction to destruction, so
 * the frame can reach it. EnsureDelivery asks the current runtime for that system, which is why a
 * request calls it before it posts.
 */
#include "engine/social/SocialClient.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/social/OfflineSocialClient.h"
#include "engine/social/SocialDelivery.h"

namespace engine {
namespace {

std::unique_ptr<SocialClient>& SharedSlot() {
  static std::unique_ptr<SocialClient> client;
  return client;
}

}  // namespace

SocialClient::SocialClient() { SocialDelivery::Track(*this); }

SocialClient::~SocialClient() { SocialDelivery::Untrack(*this); }

SocialClient& SocialClient::Shared() {
  std::unique_ptr<SocialClient>& slot = SharedSlot();
  if (!slot) slot = std::make_unique<OfflineSocialClient>();
  return *slot;
}

bool SocialClient::HasShared() { return static_cast<bool>(SharedSlot()); }

// Destroys the previous client together with its undelivered completions; after a null, the next
// Shared call installs an offline client.
void SocialClient::SetShared(std::unique_ptr<SocialClient> client) { SharedSlot() = std::move(client); }

std::optional<SocialUser> SocialClient::ParseUser(const nlohmann::json& object) {
  if (!object.is_object()) return std::nullopt;
  const auto id = object.find("id");
  // An id given as a string or a fraction yields no user, while a missing name or photo only
  // becomes empty text.
  if (id == object.end() || !id->is_number_integer()) return std::nullopt;
  const auto text = [&object](const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  SocialUser user;
  user.id = id->get<std::int64_t>();
  user.first_name = text("first_name");
  user.last_name = text("last_name");
  user.photo_200 = text("photo_200");
  return user;
}

void SocialClient::ShowErrorNotice(const SocialError& error) {
  if (errorNotice_.HandlerCount() == 0) {
    Log::Warning("social request failed: " + error.message);
    return;
  }
  errorNotice_.Raise(error);
}

void SocialClient::Deliver() {
  // Completions posted by these completions wait for the next delivery. A
  // completion may end this client, so only the local list is walked.
  std::vector<std::function<void()>> due;
  {
    // The lock covers just the swap: completions run without it, so one that calls Post does not
    // deadlock.
    const std::lock_guard lock(queueMutex_);
    if (queue_.empty()) return;
    due.swap(queue_);
  }
  for (std::function<void()>& completion : due) completion();
}

void SocialClient::Post(std::function<void()> completion) {
  const std::lock_guard lock(queueMutex_);
  queue_.push_back(std::move(completion));
}

void SocialClient::EnsureDelivery() {
  // With no current runtime this does nothing, and completions stay queued until Deliver is called
  // directly.
  if (Runtime::HasCurrent()) Runtime::Current().System<SocialDelivery>();
}

}  // namespace engine
