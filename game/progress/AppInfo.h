#pragma once

#include <string>

namespace engine {
class FieldVisitor;
}

namespace game {

// The application settings record: fixed settings read from the resource
// "AppInfo", plus the player's name, the volumes and the pause flag, which
// live in the key-value store. One shared instance for the run.
class AppInfo {
public:
  enum class LANGUAGE { None = 0, English, Russian, Spanish, Chinese, German, French, Portuguese, Italian, Japanese };
  friend constexpr int EnumCount(LANGUAGE) { return 10; }

  // ---- settings (the "AppInfo" record) -------------------------------------
  std::string FacebookPublicUrl = "https://www.facebook.com/herocitygame";
  std::string AndroidAppUrl;
  std::string AndroidAccountUrl;
  std::string IOSAppUrl;
  std::string IOSAccountUrl;
  std::string MacOSAccountUrl;
  std::string MacOSAppUrl;
  LANGUAGE DefaultLanguage = LANGUAGE::None;
  bool proVersion = false;

  template <class V>
  void Fields(V& v) {
    v("FacebookPublicUrl", FacebookPublicUrl);
    v("AndroidAppUrl", AndroidAppUrl);
    v("AndroidAccountUrl", AndroidAccountUrl);
    v("IOSAppUrl", IOSAppUrl);
    v("IOSAccountUrl", IOSAccountUrl);
    v("MacOSAccountUrl", MacOSAccountUrl);
    v("MacOSAppUrl", MacOSAppUrl);
    v("DefaultLanguage", DefaultLanguage);
    v("proVersion", proVersion);
  }

  // The record, read from the resources on first use (defaults when there
  // is none, or it is malformed: an error line says so).
  static AppInfo& Instance();
  // Forgets the record so that the next Instance reads it again (tests,
  // after the resources root changed).
  static void Reload();

  // ---- persistent values: every write goes to the store at once -------------
  std::string PlayerName() const;
  void SetPlayerName(const std::string& name);
  // The language the player chose in the settings ("AppLanguage"); empty
  // until a choice was made.
  std::string Language() const;
  void SetLanguage(const std::string& name);
  int Rating() const;
  void SetRating(int rating);
  float MusicVolume() const;
  void SetMusicVolume(float volume);
  float SoundVolume() const;
  void SetSoundVolume(float volume);

  // Writing sets the time scale (0 paused, 1 running) and keeps the flag.
  bool Pause() const { return pause; }
  void SetPause(bool paused);

  const std::string& AppUrl() const { return AndroidAppUrl; }
  const std::string& AccountUrl() const { return AndroidAccountUrl; }

  // The name of a language value as the languages list spells it; "None"
  // for None, which names no language.
  static const char* LanguageName(LANGUAGE language);

private:
  bool pause = false;
};

}  // namespace game
