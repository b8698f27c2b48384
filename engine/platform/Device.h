#pragma once

#include <string>
#include <vector>

namespace engine {

enum class DevicePlatform { Desktop, Android, IPhone, Editor };
enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// Facts about the device the game runs on. The window and the phone host
// set the real values; tests set whatever they need.
class Device {
public:
  static int screenWidth();
  static int screenHeight();
  static void SetScreenSize(int width, int height);

  static DevicePlatform platform();
  static void SetPlatform(DevicePlatform platform);

  // The system language by name ("English", "Russian" ...) and by number
  // in the engine's language list (SystemLanguageNumber).
  static const std::string& systemLanguage();
  static int systemLanguageNumber();
  static void SetSystemLanguage(std::string name);
  static const std::vector<std::string>& SystemLanguageNames();

  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

  // Opening a URL is recorded (and logged); the window build hands it to
  // the desktop.
  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& openedUrls();
  static void SetUrlOpener(void (*opener)(const std::string& url));

  // Asks the running game to stop after this frame.
  static void Quit();
};

}  // namespace engine
