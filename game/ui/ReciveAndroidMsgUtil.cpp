/*
 * Turns calls from the host into rewards. ReceiveHostMessage picks the method by name, and both
 * methods hand over to the static dispatchers of SendMsgAndroidUtil, CustomReward only after its
 * text has yielded a valid count.
 */
#include "game/ui/ReciveAndroidMsgUtil.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/SendMsgAndroidUtil.h"

namespace game {

ReciveAndroidMsgUtil* ReciveAndroidMsgUtil::Instance() {
  // Searches the scene while the cached reference is empty; the result is null if no such
  // component is found.
  if (!instance) instance = engine::FindObjectOfType<ReciveAndroidMsgUtil>();
  return instance.Get();
}

void ReciveAndroidMsgUtil::Awake() { instance = this; }

void ReciveAndroidMsgUtil::GetAndroidMsg(const std::string& rewardType) {
  SendMsgAndroidUtil::DispatchRewardEvent(rewardType);
}

void ReciveAndroidMsgUtil::CustomReward(const std::string& rewardType) {
  if (const std::optional<int> count = ParseRewardCount(rewardType)) SendMsgAndroidUtil::DispatchCustomAdReward(*count);
}

std::optional<int> ReciveAndroidMsgUtil::ParseRewardCount(std::string_view rewardType) {
  // For "gem10" the last 'm' is at 2, leaving "10". Text ending in 'm' leaves nothing and is
  // refused.
  const std::size_t m = rewardType.rfind('m');
  const std::string_view countText = m == std::string_view::npos ? rewardType : rewardType.substr(m + 1);
  if (countText.empty()) {
    engine::Log::Error("未添加数量!");
    return std::nullopt;
  }
  // A whole decimal number, optionally signed; anything else is not a count.
  std::string_view digits = countText;
  // from_chars accepts a minus sign but not a plus, so the plus is removed by hand.
  if (digits.front() == '+') digits.remove_prefix(1);
  int count = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  // "12x" parses as 12 but stops before the end, and a number too large for int sets ec; both are
  // refused.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
    engine::Log::Error("数量格式错误:" + std::string(countText));
    return std::nullopt;
  }
  // "m-3" parses as -3 and is refused here, as is zero.
  if (count < 1) {
    engine::Log::Error("数量异常:" + std::to_string(count));
    return std::nullopt;
  }
  return count;
}

// True means the method exists, not that a reward was paid: a CustomReward with a bad count still
// returns true.
bool ReciveAndroidMsgUtil::ReceiveHostMessage(std::string_view method, const std::string& text) {
  if (method == "GetAndroidMsg") {
    GetAndroidMsg(text);
  } else if (method == "CustomReward") {
    CustomReward(text);
  } else {
    return false;
  }
  return true;
}

}  // namespace game
