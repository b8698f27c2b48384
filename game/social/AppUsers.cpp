/*
 * Keeps the player's registered flag and prepares registration requests. A login call for a
 * registered player runs a given success handler at once. Otherwise it stores both handlers and
 * what the request would carry, and complete() or error() later takes the service's answer and
 * uses the handlers up. Handlers and prepared data live in the component, while the flag lives in
 * the key-value store and is reached through static calls.
 */
#include "game/social/AppUsers.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/KeyValueStore.h"

namespace game {
namespace {

// Whole hours only, with daylight saving included: an offset of 19800 seconds (5:30) gives 5, and
// -12600 gives -3.
int LocalHoursFromUtc() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int>(local.tm_gmtoff / 3600);
}

// "ok", or the status as JSON text when it is no string; empty when the
// answer has none.
std::string StatusOf(const nlohmann::json& answer) {
  // Text that is not JSON arrives here as a discarded value, which is no object, so it gives the
  // empty status too.
  if (!answer.is_object()) return {};
  const auto status = answer.find("status");
  if (status == answer.end()) return {};
  return status->is_string() ? status->get<std::string>() : status->dump();
}

}  // namespace

bool AppUsers::IsRegistered() { return engine::KeyValueStore::Instance().GetInt("NetAuth", 0) == 1; }

void AppUsers::SetIsRegistered(bool registered) {
  engine::KeyValueStore::Instance().SetInt("NetAuth", registered ? 1 : 0);
}

std::string AppUsers::UserInfo() { return engine::KeyValueStore::Instance().GetString("UserInfo", ""); }

void AppUsers::Awake() {
  if (AppUsers* other = instance.Get(); other != nullptr && other != this) {
    engine::Destroy(this);
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(&transform().root().gameObject());
}

void AppUsers::OnDestroy() {
  // A duplicate turned away in Awake() also ends here and must not clear the accepted instance.
  if (instance.Get() == this) instance = nullptr;
}

void AppUsers::LoginEmailAndRegisterUser(const std::string& email, Delegate success, Delegate fail) {
  if (IsRegistered() && success) {
    success();
    return;
  }
  _success = std::move(success);
  _fail = std::move(fail);
  const nlohmann::json request = {{"locale", toLocale(engine::Device::systemLanguageNumber())},
                                  {"timezone", LocalHoursFromUtc()},
                                  {"name", ""},
                                  {"email", email}};
  // There is no registration service to send it to: neither handler runs.
  registrationRequest_ = request.dump();
}

void AppUsers::LoginFBAndRegisterUser(Delegate success, Delegate fail) {
  if (IsRegistered() && success) {
    success();
    return;
  }
  _success = std::move(success);
  _fail = std::move(fail);
  permissions_ = {"public_profile", "email", "user_friends"};
}

void AppUsers::complete(const std::string& data) {
  // The answer holds the player's personal data: only its status is logged.
  const std::string status = StatusOf(nlohmann::json::parse(data, nullptr, false));
  engine::Log::Info("registration answer: status " + (status.empty() ? std::string("missing") : status));
  // Both handlers are taken out before either runs: an answer uses them once, and a handler may
  // start another login without its new handlers being wiped.
  Delegate success = std::exchange(_success, nullptr);
  Delegate fail = std::exchange(_fail, nullptr);
  if (status == "ok") {
    if (success) success();
    SetIsRegistered(true);
    return;
  }
  if (fail) fail();
}

void AppUsers::error(const std::string& data) {
  _success = nullptr;
  _fail = nullptr;
  const std::string status = StatusOf(nlohmann::json::parse(data, nullptr, false));
  engine::Log::Warning("registration failed: status " + (status.empty() ? std::string("missing") : status));
}

}  // namespace game
