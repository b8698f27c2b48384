/*
 * Asks for a rating in a dialog on a click; only the accepting answer opens the address taken from
 * AppInfo.
 */
#include "game/menus/RateButton.h"

#include "engine/platform/Device.h"
#include "game/locale/XLocalization.h"
#include "game/progress/AppInfo.h"
#include "game/ui/DialogWindow.h"

namespace game {

void RateButton::OnButtonClick() { DialogWindow::Show(XLocalization::Get("Did you like our app?"), Accept, Discard); }

void RateButton::Accept() { engine::Device::OpenURL(AppInfo::Instance().AndroidAppUrl); }

}  // namespace game
