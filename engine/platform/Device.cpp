/*
 * Holds one process-wide record of screen, platform, language, network and opened URLs, which the
 * static getters read and the setters overwrite. The setters do no more than store, so a change
 * shows at the next read and nobody is notified. Opening a URL and quitting are the two calls that
 * can reach beyond the record, through the installed opener and the current Runtime.
 */
#include "engine/platform/Device.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// The getters return these defaults until a setter is called.
struct DeviceState {
  int width = 1920;
  int height = 1080;
  DevicePlatform platform = DevicePlatform::Desktop;
  std::string language = "English";
  NetworkReachability reachability = NetworkReachability::ViaLocalAreaNetwork;
  std::vector<std::string> urls;
  void (*opener)(const std::string&) = nullptr;
};

// Built on first use, so static initialisers in other files can call Device in any order.
DeviceState& State() {
  static DeviceState state;
  return state;
}

}  // namespace

int Device::screenWidth() { return State().width; }
int Device::screenHeight() { return State().height; }
void Device::SetScreenSize(int width, int height) {
  // Sizes stay at 1 or more: SetScreenSize(0, 720) stores 1 x 720, so a width to height ratio
  // never divides by zero.
  State().width = std::max(1, width);
  State().height = std::max(1, height);
}

DevicePlatform Device::platform() { return State().platform; }
void Device::SetPlatform(DevicePlatform platform) { State().platform = platform; }

const std::vector<std::string>& Device::SystemLanguageNames() {
  // The engine's numbering of system languages, as the host reports them.
  static const std::vector<std::string> names = {
      "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
      "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
      "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
      "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
      "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
      "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
      "Unknown"};
  // The position in this list is the language's number, so inserting or reordering names renumbers
  // the others.
  return names;
}

const std::string& Device::systemLanguage() { return State().language; }

int Device::systemLanguageNumber() {
  const auto& names = SystemLanguageNames();
  const auto it = std::find(names.begin(), names.end(), State().language);
  // "English" is at index 10. A name that is not listed gets the last index, 42, which is
  // "Unknown".
  return it == names.end() ? static_cast<int>(names.size()) - 1 : static_cast<int>(it - names.begin());
}

void Device::SetSystemLanguage(std::string name) { State().language = std::move(name); }

NetworkReachability Device::internetReachability() { return State().reachability; }
void Device::SetInternetReachability(NetworkReachability reachability) { State().reachability = reachability; }

void Device::OpenURL(const std::string& url) {
  State().urls.push_back(url);
  Log::Info("open URL " + url);
  // Without an opener the URL is still recorded and logged above.
  if (State().opener) State().opener(url);
}

const std::vector<std::string>& Device::openedUrls() { return State().urls; }
void Device::SetUrlOpener(void (*opener)(const std::string& url)) { State().opener = opener; }

void Device::Quit() {
  // Does nothing when no Runtime exists.
  if (Runtime::HasCurrent()) Runtime::Current().RequestQuit();
}

}  // namespace engine
