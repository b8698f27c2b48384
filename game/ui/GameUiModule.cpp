/*
 * Registers the UI component types with the engine under their class names, then adds the console
 * commands and the click sound. GameMenu is not among them: it has a registration function of its
 * own.
 */
#include "game/ui/GameUiModule.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/AlertWindow.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/HostBridgeCommands.h"
#include "game/ui/NotificationDebug.h"
#include "game/ui/ReciveAndroidMsgUtil.h"
#include "game/ui/SendMsgAndroidUtil.h"
#include "game/ui/UIManager.h"
#include "game/ui/UINotification.h"
#include "game/ui/UiClickSound.h"
#include "game/ui/WindowCommands.h"

namespace game {

void RegisterGameUi() {
  // The string is the name a component is registered under, so renaming a class does not require
  // changing it, while changing the string changes the registered name.
  engine::ComponentRegistry::Register<UIManager>("UIManager");
  engine::ComponentRegistry::Register<BaseWindow>("BaseWindow");
  engine::ComponentRegistry::Register<AlertWindow>("AlertWindow");
  engine::ComponentRegistry::Register<DialogWindow>("DialogWindow");
  engine::ComponentRegistry::Register<UINotification>("UINotification");
  engine::ComponentRegistry::Register<NotificationDebug>("NotificationDebug");
  engine::ComponentRegistry::Register<SendMsgAndroidUtil>("SendMsgAndroidUtil");
  engine::ComponentRegistry::Register<ReciveAndroidMsgUtil>("ReciveAndroidMsgUtil");
  // Nothing here checks for an earlier run, so the caller must keep to one call.
  RegisterHostBridgeCommands();
  RegisterWindowCommands();
  InstallUiClickSound();
}

}  // namespace game
