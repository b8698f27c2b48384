#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/social/SocialTypes.h"

namespace engine {
class Canvas;
}

namespace game {

class VkIntegrationController;

// The VK window: the login panel while logged out, the player's and his
// friends' cards once logged in. Made once per scene on demand; closing
// hides it.
class VkIntegrationUI : public engine::Component {
public:
  enum class VkIntegrationUIState { NOVIS = 0, MAIN = 1 };
  static constexpr const char* kTemplate = "templates/VkIntegration/VkIntegrationUI";

  engine::Ref<engine::GameObject> mainWindow;
  engine::Ref<engine::GameObject> logoutWindow;
  engine::AudioClipRef success;
  engine::AudioClipRef error;
  VkIntegrationUIState state = VkIntegrationUIState::NOVIS;
  engine::Ref<engine::Canvas> canvas;

  static VkIntegrationUI* Instance() { return instance.Get(); }
  static void ShowStatic();
  static void CloseStatic();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  void Show();
  void Close();
  void ShowMainWindow();
  void ShowLogoutWindow();
  void Login_OnbuttonClick();
  void LogoutAndShowLoginWindow();
  void ChangeState(VkIntegrationUIState next);

private:
  static VkIntegrationUI* FindOrCreate();
  VkIntegrationController* Controller() const;
  void ShowNotice(const engine::SocialError& failure);

  static inline engine::Ref<VkIntegrationUI> instance;
  engine::Subscription notices_;
};

}  // namespace game
