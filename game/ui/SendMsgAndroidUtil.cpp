#include "game/ui/SendMsgAndroidUtil.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DeveloperMode.h"
#include "engine/platform/HostChannel.h"
#include "engine/platform/HostChannelDelivery.h"
#include "engine/platform/Input.h"
#include "game/ui/ReciveAndroidMsgUtil.h"

namespace game {

SendMsgAndroidUtil& SendMsgAndroidUtil::Instance() {
  if (SendMsgAndroidUtil* alive = instance.Get()) return *alive;
  engine::GameObject* util = engine::GameObject::Create(kObjectName);
  instance = util->AddComponent<SendMsgAndroidUtil>();
  util->AddComponent<ReciveAndroidMsgUtil>();
  // A new bridge starts with no waiting rewards and no custom handler.
  actDict.clear();
  custRewardAct = nullptr;
  engine::DontDestroyOnLoad(util);
  // The host's answers reach "Util" between frames from now on.
  engine::Runtime::Current().System<engine::HostCallDelivery>();
  if (javaObj() == nullptr) engine::Log::Info("[Host] no host: messages to the host are dropped");
  return *instance.Get();
}

engine::HostChannel* SendMsgAndroidUtil::javaObj() {
  engine::HostChannel& channel = engine::HostChannel::Current();
  return channel.present() ? &channel : nullptr;
}

void SendMsgAndroidUtil::Send(std::string_view message) {
  if (engine::HostChannel* host = javaObj()) host->Send(message);
}

void SendMsgAndroidUtil::NotifyMessage(std::string_view msg) { Send("Msg" + std::string(msg)); }
void SendMsgAndroidUtil::NotifyGameWin() { Send("NotifyGameWin"); }
void SendMsgAndroidUtil::NotifyGameOver() { Send("NotifyGameOver"); }
void SendMsgAndroidUtil::ClickOpenSettingBtn(bool isOpen) { Send(isOpen ? "OpenSetting" : "CloseSetting"); }
void SendMsgAndroidUtil::ClickPauseBtn(bool isPause) { Send(isPause ? "PauseGame" : "ContinueGame"); }
void SendMsgAndroidUtil::ClickSelectBtn(std::string_view btnName) { Send("Click" + std::string(btnName)); }

void SendMsgAndroidUtil::ClickOpenUIBtn(std::string_view uiName, bool isOpen) {
  Send((isOpen ? "Open" : "Close") + std::string(uiName));
}

void SendMsgAndroidUtil::ClickWatchAdBtn(std::string_view adType, Action act) {
  if (adType.empty()) return;
  const std::string key = "Reward" + std::string(adType);
  AddAdListener(key, std::move(act));
  Send(key);
}

void SendMsgAndroidUtil::RequestPurchase(std::string_view productId, Action act) {
  if (productId.empty()) return;
  const std::string key = "Purchase" + std::string(productId);
  AddAdListener(key, std::move(act));
  Send(key);
}

void SendMsgAndroidUtil::AddCustomAdReward(CountAction act) {
  if (!act) return;
  custRewardAct = std::move(act);
  Send("Please use \"CustomReward\" to add custom rewards.");
}

void SendMsgAndroidUtil::LoadScene(std::string_view scenceName) { Send("Load" + std::string(scenceName)); }

// A new request for the same key replaces the waiting action: the latest
// button press is the one the video pays for.
void SendMsgAndroidUtil::AddAdListener(const std::string& key, Action act) { actDict[key] = std::move(act); }

void SendMsgAndroidUtil::RemoveAdListener(const std::string& key) { actDict.erase(key); }

bool SendMsgAndroidUtil::CheckRegister(const std::string& key) { return actDict.contains(key); }

void SendMsgAndroidUtil::DispatchRewardEvent(const std::string& key) {
  const auto found = actDict.find(key);
  if (found == actDict.end()) {
    engine::Log::Error("参数异常或未注册Action:" + key);
    return;
  }
  if (!found->second) return;
  // Taken out before it runs: an action that asks for the next video under
  // the same key keeps that new registration, and one confirmation never
  // pays twice even if the action throws.
  const Action act = std::move(found->second);
  actDict.erase(found);
  act();
}

void SendMsgAndroidUtil::DispatchCustomAdReward(int count) {
  if (custRewardAct) custRewardAct(count);
}

void SendMsgAndroidUtil::Update() {
  // A fake reward: a development shortcut, so only in developer mode.
  if (engine::DeveloperMode::enabled() && engine::Input::GetKeyDown("Space")) DispatchCustomAdReward(100);
}

}  // namespace game
