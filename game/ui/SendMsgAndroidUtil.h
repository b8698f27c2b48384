#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class HostChannel;
}

namespace game {

// The game's side of the host bridge: every message to the phone host goes
// through here, and it keeps the reward actions waiting for the host to say
// that a rewarded video was watched. Lives on the "Util" object that
// survives scene loads, created on first use.
class SendMsgAndroidUtil : public engine::Component {
public:
  using Action = std::function<void()>;
  using CountAction = std::function<void(int)>;

  static constexpr const char* JavaClassStr = "com.android.boot.faker.AndroidHelper";
  static constexpr const char* methodNameStr = "invoke";
  static constexpr const char* kObjectName = "Util";

  // The bridge, made (with its "Util" object) when there is none alive.
  static SendMsgAndroidUtil& Instance();
  static bool Exists() { return static_cast<bool>(instance); }
  // The host the messages go to; null when the game runs without one.
  static engine::HostChannel* javaObj();

  // ---- messages to the host ------------------------------------------------
  void NotifyMessage(std::string_view msg);
  void NotifyGameWin();
  void NotifyGameOver();
  void ClickOpenSettingBtn(bool isOpen);
  void ClickPauseBtn(bool isPause);
  void ClickSelectBtn(std::string_view btnName);
  void ClickOpenUIBtn(std::string_view uiName, bool isOpen);
  // Registers `act` under "Reward" + adType and asks the host for the video.
  void ClickWatchAdBtn(std::string_view adType, Action act);
  // Asks the host to sell `productId` for real money ("Purchase" + id); the
  // host's confirmation, called back with the same text, runs `act`.
  void RequestPurchase(std::string_view productId, Action act);
  // Whether a host listens at all: without one nothing is ever confirmed.
  static bool HasHost() { return javaObj() != nullptr; }
  void AddCustomAdReward(CountAction act);
  void LoadScene(std::string_view scenceName);
  // One raw text to the host (the console's `host send`).
  void Send(std::string_view message);

  // ---- the reward table ------------------------------------------------------
  static void AddAdListener(const std::string& key, Action act);
  static void RemoveAdListener(const std::string& key);
  static bool CheckRegister(const std::string& key);
  static void DispatchRewardEvent(const std::string& key);
  static void DispatchCustomAdReward(int count);
  static std::size_t PendingRewardCount() { return actDict.size(); }

  void Update() override;

private:
  static inline engine::Ref<SendMsgAndroidUtil> instance;
  static inline std::map<std::string, Action, std::less<>> actDict;
  static inline CountAction custRewardAct;
};

}  // namespace game
