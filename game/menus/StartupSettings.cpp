/*
 * Initialises the language, then copies the two saved volumes from AppInfo into the sound and
 * music classes.
 */
#include "game/menus/StartupSettings.h"

#include "game/locale/languages/Languages.h"
#include "game/locale/sound/MMusic.h"
#include "game/locale/sound/MSound.h"
#include "game/progress/AppInfo.h"

namespace game {

void ApplyStartupSettings() {
  Languages::Init();
  const AppInfo& settings = AppInfo::Instance();
  MSound::SetVolume(settings.SoundVolume());
  MMusic::SetVolume(settings.MusicVolume());
}

}  // namespace game
