#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/platform/HostChannelReceiver.h"

namespace game {

// The entry points the host calls on "Util": a watched rewarded video
// (GetAndroidMsg) and a reward with a count (CustomReward). The host's
// texts are data: only these two methods exist, any other is refused.
class ReciveAndroidMsgUtil : public engine::HostMessageReceiver {
public:
  static ReciveAndroidMsgUtil* Instance();

  void GetAndroidMsg(const std::string& rewardType);
  void CustomReward(const std::string& rewardType);
  bool ReceiveHostMessage(std::string_view method, const std::string& text) override;

  // The count of a CustomReward text: the digits after its last "m" (or
  // the whole text). None, with the error logged, when there is no usable
  // count.
  static std::optional<int> ParseRewardCount(std::string_view rewardType);

  void Awake() override;

private:
  static inline engine::Ref<ReciveAndroidMsgUtil> instance;
};

}  // namespace game
