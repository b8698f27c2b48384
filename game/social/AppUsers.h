#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The player's registration with the game's service: a registered flag in
// the store ("NetAuth"), an e-mail registration and a Facebook login. Both
// succeed at once for a registered player; for anybody else the request is
// prepared, but the game has no service to send it to yet.
class AppUsers : public engine::Component {
public:
  using Delegate = std::function<void()>;

  Delegate _success;
  Delegate _fail;

  static AppUsers* Instance() { return instance.Get(); }
  static bool IsRegistered();
  static void SetIsRegistered(bool registered);
  // Stored under "UserInfo"; nothing in the game writes it.
  static std::string UserInfo();
  // The locale code of a system-language number; "en" above 42.
  static std::string toLocale(int language);

  void Awake() override;
  void OnDestroy() override;

  void LoginEmailAndRegisterUser(const std::string& email, Delegate success, Delegate fail);
  void LoginFBAndRegisterUser(Delegate success, Delegate fail);
  // The registration service's answers.
  void complete(const std::string& data);
  void error(const std::string& data);

  // The e-mail registration as it would be sent (JSON), and the Facebook
  // permissions asked for; empty until prepared.
  const std::string& registrationRequest() const { return registrationRequest_; }
  const std::vector<std::string>& permissions() const { return permissions_; }

private:
  static inline engine::Ref<AppUsers> instance;
  std::string registrationRequest_;
  std::vector<std::string> permissions_;
};

}  // namespace game
