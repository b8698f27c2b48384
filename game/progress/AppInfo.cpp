/*
 * Creates one settings record on demand and passes the player's name, language, rating and volumes
 * straight through to the key-value store. The two halves live apart: record fields and the pause
 * flag go with the record when Reload drops it, while stored values outlast it. No setter checks
 * or clamps what it writes.
 */
#include "game/progress/AppInfo.h"

#include <memory>

#include "engine/core/Fields.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyValueStore.h"

namespace game {
namespace {

// A function-local static is built on the first call, so Instance works however early it is used.
std::unique_ptr<AppInfo>& Slot() {
  static std::unique_ptr<AppInfo> record;
  return record;
}

engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }

}  // namespace

AppInfo& AppInfo::Instance() {
  std::unique_ptr<AppInfo>& slot = Slot();
  if (!slot) {
    slot = std::make_unique<AppInfo>();
    // A missing or broken record leaves the defaults (the loader logs why).
    engine::Resources::LoadRecord("AppInfo", *slot);
  }
  return *slot;
}

// References handed out by Instance dangle after this, so callers must fetch it again. The new
// record starts with pause false, and the time scale is not touched.
void AppInfo::Reload() { Slot().reset(); }

std::string AppInfo::PlayerName() const { return Store().GetString("AppPlayerName", "新玩家"); }
void AppInfo::SetPlayerName(const std::string& name) { Store().SetString("AppPlayerName", name); }
std::string AppInfo::Language() const { return Store().GetString("AppLanguage", ""); }
void AppInfo::SetLanguage(const std::string& name) { Store().SetString("AppLanguage", name); }
int AppInfo::Rating() const { return Store().GetInt("AppRating", 0); }
void AppInfo::SetRating(int rating) { Store().SetInt("AppRating", rating); }
float AppInfo::MusicVolume() const { return Store().GetFloat("AppMusicVolume", 1.0f); }
void AppInfo::SetMusicVolume(float volume) { Store().SetFloat("AppMusicVolume", volume); }
float AppInfo::SoundVolume() const { return Store().GetFloat("AppSoundVolume", 1.0f); }
void AppInfo::SetSoundVolume(float volume) { Store().SetFloat("AppSoundVolume", volume); }

// Resuming sets the scale to 1 and does not restore any other scale in force before the pause.
void AppInfo::SetPause(bool paused) {
  engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
  pause = paused;
}

// Without a default label, a compiler can warn when a new enumerator has no name here.
const char* AppInfo::LanguageName(LANGUAGE language) {
  switch (language) {
    case LANGUAGE::None:
      return "None";
    case LANGUAGE::English:
      return "English";
    case LANGUAGE::Russian:
      return "Russian";
    case LANGUAGE::Spanish:
      return "Spanish";
    case LANGUAGE::Chinese:
      return "Chinese";
    case LANGUAGE::German:
      return "German";
    case LANGUAGE::French:
      return "French";
    case LANGUAGE::Portuguese:
      return "Portuguese";
    case LANGUAGE::Italian:
      return "Italian";
    case LANGUAGE::Japanese:
      return "Japanese";
  }
  return "None";  // a stored number outside the list names no language
}

}  // namespace game
