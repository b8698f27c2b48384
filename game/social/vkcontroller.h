#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/social/SocialTypes.h"

namespace game {

// A check of the client: logs in, then asks for the test user (a setting)
// and logs his id and names.
class vkcontroller : public engine::Component {
public:
  void Start() override;

private:
  void RequestTestUser();
  void OnTestUser(const engine::SocialResponse& answer);

  engine::Subscription loggedIn_;
};

}  // namespace game
