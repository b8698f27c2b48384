#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class InputField;
class Text;
}  // namespace engine

namespace game {

// The menu scene's controller: a state machine that shows one panel at a
// time — start-up, social login, e-mail entry, the main menu, settings,
// level selection, loading and the exit confirmation. It is a window, and
// the back key steps back through the states.
class MainMenu : public engine::Component {
public:
  enum class State { Init = 0, Social = 1, Email = 2, Menu = 3, Settings = 4, Levels = 5, Loading = 6, Exit = 7 };

  static MainMenu* Instance() { return instance_.Get(); }

  engine::Ref<engine::GameObject> initPanel;
  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::GameObject> settingsPanel;
  engine::Ref<engine::GameObject> levelsPanel;
  engine::Ref<engine::GameObject> exitPanel;
  engine::Ref<engine::GameObject> loadingPanel;
  engine::Ref<engine::GameObject> socialPanel;
  engine::Ref<engine::GameObject> emailPanel;
  engine::Ref<engine::GameObject> shopButton;
  engine::Ref<engine::GameObject> exitButton;
  engine::Ref<engine::GameObject> confirmButton;
  engine::Ref<engine::Text> notify;
  engine::Ref<engine::InputField> emailInputField;
  bool requireInternet = false;
  bool login = false;
  State state = State::Init;

  // Once per run: the notice and the social panel are not shown again when
  // the player comes back to the menu.
  static inline bool noInternetWindowShowed = false;
  static inline bool socialPanelShowed = false;
  // Stored under "ShowDiscardADS" (1 = true).
  static bool ShowDiscardADS();
  // Raised by the VK button; the social network, above the menus, opens
  // its window.
  static inline engine::Event<> OnVKButton;
  static void SetShowDiscardADS(bool value);

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void ChangeState(State next);

  // ---- the panels' buttons -------------------------------------------------
  void PlayButton();
  void LevelsButton();
  // The practice field: the same hero and controls, no city, no story.
  void TrainingButton();
  void SettingsButton();
  void ExitButton();
  void BackButton();
  void EmailButton_OnClick();
  void ConfirmEmailButton_OnClick();
  // The game's web page, in its own scene.
  void QUELMButton_OnClick();
  void VKButton_OnClick();

private:
  void Loading();
  // Registered with the social network (store key "NetAuth").
  static bool IsRegistered();

  static inline engine::Ref<MainMenu> instance_;
  engine::Ref<engine::Canvas> canvas_;
};

}  // namespace game
