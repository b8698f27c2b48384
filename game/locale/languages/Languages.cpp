#include "game/locale/languages/Languages.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "game/locale/XLocalization.h"
#include "game/progress/AppInfo.h"

namespace game {

bool Languages::CheckLanguage(std::string_view lang) { return IndexOf(lang) >= 0; }

int Languages::IndexOf(std::string_view lang) {
  const auto found = std::find(langMap.begin(), langMap.end(), lang);
  return found == langMap.end() ? -1 : static_cast<int>(found - langMap.begin());
}

void Languages::Init() {
  // The player's own choice first, then the settings', the device's, English.
  std::string name = AppInfo::Instance().Language();
  if (!CheckLanguage(name)) name = AppInfo::LanguageName(AppInfo::Instance().DefaultLanguage);
  if (!CheckLanguage(name)) {
    name = engine::Device::systemLanguage();
    if (!CheckLanguage(name)) name = "English";
  }
  Set(name);
  engine::Log::Info("[Languages] Language set to: " + XLocalization::currentLanguage);
}

bool Languages::Choose(std::string_view name) {
  if (!Set(name)) return false;
  AppInfo::Instance().SetLanguage(std::string(name));
  return true;
}

bool Languages::Set(std::string_view name) {
  const int index = IndexOf(name);
  if (index < 0) return false;
  // The column comes from the index, which must be set before the language.
  XLocalization::langIndex = index;
  XLocalization::SetLanguage(std::string(name));
  return true;
}

}  // namespace game
