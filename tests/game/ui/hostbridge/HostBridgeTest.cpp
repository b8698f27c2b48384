/*
 * Exercises both directions of the bridge between the game and its host. Outgoing calls are read
 * as plain texts from the logging channel, while incoming calls are queued on it and delivered by
 * a Step. A reward joins the two: asking for a video sends a key and registers an action under it,
 * and the host's later message with that key runs the action. Other tests cover the custom reward
 * text, unknown calls and the developer key.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/DeveloperMode.h"
#include "engine/platform/HostChannelDelivery.h"
#include "engine/platform/Input.h"
#include "game/ui/ReciveAndroidMsgUtil.h"
#include "game/ui/SendMsgAndroidUtil.h"
#include "tests/game/ui/hostbridge/HostBridgeFixture.h"

namespace {

using game::ReciveAndroidMsgUtil;
using game::SendMsgAndroidUtil;
using hostbridgetest::HostBridgeTest;

TEST_F(HostBridgeTest, EachOperationSendsItsOneText) {
  SendMsgAndroidUtil& bridge = SendMsgAndroidUtil::Instance();
  // The text goes out behind the prefix Msg with no separator, which gives "MsgGame Start".
  bridge.NotifyMessage("Game Start");
  bridge.NotifyGameWin();
  bridge.NotifyGameOver();
  bridge.ClickOpenSettingBtn(true);
  bridge.ClickOpenSettingBtn(false);
  bridge.ClickPauseBtn(true);
  bridge.ClickPauseBtn(false);
  bridge.ClickSelectBtn("OnRestart");
  bridge.ClickOpenUIBtn("profileWindow", true);
  bridge.ClickOpenUIBtn("profileWindow", false);
  bridge.LoadScene("Level");
  // Registering a custom reward also sends a text to the host, so it appears in the list although
  // nothing was requested.
  bridge.AddCustomAdReward([](int) {});
  EXPECT_EQ(Sent(), (std::vector<std::string>{"MsgGame Start", "NotifyGameWin", "NotifyGameOver", "OpenSetting",
                                              "CloseSetting", "PauseGame", "ContinueGame", "ClickOnRestart",
                                              "OpenprofileWindow", "CloseprofileWindow", "LoadLevel",
                                              "Please use \"CustomReward\" to add custom rewards."}));
}

TEST_F(HostBridgeTest, TheBridgeLivesOnUtilAcrossSceneLoads) {
  SendMsgAndroidUtil& bridge = SendMsgAndroidUtil::Instance();
  EXPECT_EQ(bridge.gameObject().name(), "Util");
  EXPECT_NE(bridge.GetComponent<ReciveAndroidMsgUtil>(), nullptr);
  // Being in the persistent scene is what keeps the object alive when another scene is loaded.
  EXPECT_EQ(bridge.gameObject().scene(), &runtime_.scenes().persistentScene());
  EXPECT_EQ(&SendMsgAndroidUtil::Instance(), &bridge) << "one bridge, not one per use";
}

TEST_F(HostBridgeTest, WithoutAHostMessagesAreDroppedButRewardsStillRegister) {
  // This takes out the channel host_ points at, so the test must not call Sent or use host_ from
  // here on.
  engine::HostChannel::Install(nullptr);
  SendMsgAndroidUtil& bridge = SendMsgAndroidUtil::Instance();
  EXPECT_EQ(SendMsgAndroidUtil::javaObj(), nullptr);
  int paid = 0;
  bridge.ClickWatchAdBtn("addcoin", [&] { ++paid; });
  EXPECT_TRUE(SendMsgAndroidUtil::CheckRegister("Rewardaddcoin"));
  // With no host to deliver the message, the reward is dispatched directly. The key is the ad type
  // behind the prefix Reward.
  SendMsgAndroidUtil::DispatchRewardEvent("Rewardaddcoin");
  EXPECT_EQ(paid, 1);
}

TEST_F(HostBridgeTest, AWatchedVideoPaysOnceAndASecondConfirmationIsAnError) {
  SendMsgAndroidUtil& bridge = SendMsgAndroidUtil::Instance();
  int paid = 0;
  bridge.ClickWatchAdBtn("addcoin", [&] { ++paid; });
  EXPECT_EQ(Sent(), std::vector<std::string>{"Rewardaddcoin"});
  ASSERT_TRUE(SendMsgAndroidUtil::CheckRegister("Rewardaddcoin"));

  // A queued call names the object, the method and the argument, and nothing runs until the next
  // Step.
  host_->Queue({"Util", "GetAndroidMsg", "Rewardaddcoin"});
  // The same confirmation twice in one frame: the first runs the action and removes it, so the
  // second finds no action and logs the error checked below.
  host_->Queue({"Util", "GetAndroidMsg", "Rewardaddcoin"});
  Step();
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(SendMsgAndroidUtil::CheckRegister("Rewardaddcoin"));
  EXPECT_EQ(log_.Texts(engine::LogLevel::Error), std::vector<std::string>{"参数异常或未注册Action:Rewardaddcoin"});
}

TEST_F(HostBridgeTest, AnEmptyAdTypeSendsAndRegistersNothing) {
  SendMsgAndroidUtil::Instance().ClickWatchAdBtn("", [] {});
  EXPECT_TRUE(Sent().empty());
  // Both sides are checked, since an action registered under the bare prefix would wait for a
  // message nobody requested.
  EXPECT_EQ(SendMsgAndroidUtil::PendingRewardCount(), 0u);
}

TEST_F(HostBridgeTest, ANewRequestForTheSameKeyReplacesTheWaitingAction) {
  SendMsgAndroidUtil& bridge = SendMsgAndroidUtil::Instance();
  std::vector<std::string> paid;
  bridge.ClickWatchAdBtn("revive", [&] { paid.push_back("first"); });
  // Both requests use the key Rewardrevive, and the later action takes the place of the earlier
  // one instead of joining it.
  bridge.ClickWatchAdBtn("revive", [&] { paid.push_back("second"); });
  SendMsgAndroidUtil::DispatchRewardEvent("Rewardrevive");
  EXPECT_EQ(paid, std::vector<std::string>{"second"});
}

TEST_F(HostBridgeTest, ARewardActionMayAskForTheNextVideoUnderItsOwnKey) {
  SendMsgAndroidUtil& bridge = SendMsgAndroidUtil::Instance();
  int paid = 0;
  // The function captures itself by reference, so it has to stay alive while a request made from
  // it is waiting.
  std::function<void()> pay = [&] {
    ++paid;
    bridge.ClickWatchAdBtn("addcoin", pay);
  };
  bridge.ClickWatchAdBtn("addcoin", pay);
  SendMsgAndroidUtil::DispatchRewardEvent("Rewardaddcoin");
  EXPECT_EQ(paid, 1);
  // If the finished entry were removed by key after its action ran, the request made inside the
  // action would be lost with it.
  EXPECT_TRUE(SendMsgAndroidUtil::CheckRegister("Rewardaddcoin")) << "the new request is still waiting";
  SendMsgAndroidUtil::DispatchRewardEvent("Rewardaddcoin");
  EXPECT_EQ(paid, 2);
}

TEST_F(HostBridgeTest, ANoneActionStaysRegisteredAndRunsNothing) {
  SendMsgAndroidUtil::AddAdListener("Rewardnone", nullptr);
  SendMsgAndroidUtil::DispatchRewardEvent("Rewardnone");
  // Unlike a real action, an empty one is not used up by the dispatch and has to be removed by
  // hand.
  EXPECT_TRUE(SendMsgAndroidUtil::CheckRegister("Rewardnone"));
  SendMsgAndroidUtil::RemoveAdListener("Rewardnone");
  // Removing a key that is already gone must do no harm.
  SendMsgAndroidUtil::RemoveAdListener("Rewardnone");
  EXPECT_FALSE(SendMsgAndroidUtil::CheckRegister("Rewardnone"));
}

// One incoming text with its outcome. A null expectedError means that nothing may be logged as an
// error.
struct CustomCase {
  const char* text;
  int expectedCount;  // 0: the handler must not run
  const char* expectedError;
};

TEST_F(HostBridgeTest, CustomRewardReadsTheCountAfterTheLastM) {
  // The number starts after the last m, so "mmm12" gives 12 and "gem5" gives 5. Without an m the
  // whole text must be a number, as in "7". Three failures are told apart: nothing after the m,
  // text that is not a whole number or does not fit an int, such as 99999999999, and a number that
  // is not positive, such as 0 or -3. The format error quotes the part read as the count, so
  // "coinm5x" reports 5x.
  const CustomCase cases[] = {
      {"gold5", 0, "数量格式错误:gold5"},  // no "m": the whole text is the count
      {"gem5", 5, nullptr},
      {"coinm5", 5, nullptr},
      {"mmm12", 12, nullptr},
      {"gemm0", 0, "数量异常:0"},
      {"coinm-3", 0, "数量异常:-3"},
      {"coinm", 0, "未添加数量!"},
      {"7", 7, nullptr},
      {"coinM5", 0, "数量格式错误:coinM5"},  // the letter is case-sensitive
      {"coinm5x", 0, "数量格式错误:5x"},
      {"coinm99999999999", 0, "数量格式错误:99999999999"},
  };
  SendMsgAndroidUtil& bridge = SendMsgAndroidUtil::Instance();
  std::vector<int> counts;
  // Registered once for the whole loop: a custom handler stays in place after it has run, unlike
  // the action of a single video.
  bridge.AddCustomAdReward([&](int n) { counts.push_back(n); });
  for (const CustomCase& c : cases) {
    // Counts and log are emptied for each row, so a result left by one text cannot satisfy the
    // check of the next.
    counts.clear();
    log_.Clear();
    host_->Queue({"Util", "CustomReward", c.text});
    Step();
    if (c.expectedCount > 0) {
      EXPECT_EQ(counts, std::vector<int>{c.expectedCount}) << c.text;
    } else {
      EXPECT_TRUE(counts.empty()) << c.text;
    }
    const std::vector<std::string> errors = log_.Texts(engine::LogLevel::Error);
    if (c.expectedError) {
      EXPECT_EQ(errors, std::vector<std::string>{c.expectedError}) << c.text;
    } else {
      EXPECT_TRUE(errors.empty()) << c.text;
    }
  }
}

TEST_F(HostBridgeTest, UnknownMethodsAndObjectsAreLoggedAndIgnored) {
  SendMsgAndroidUtil& bridge = SendMsgAndroidUtil::Instance();
  int paid = 0;
  bridge.ClickWatchAdBtn("addcoin", [&] { ++paid; });
  // The first two calls reach an existing object but name methods the host may not call; the third
  // names an object that does not exist. Each is logged and changes nothing.
  host_->Queue({"Util", "DispatchCustomAdReward", "Rewardaddcoin"});
  host_->Queue({"Util", "Destroy", ""});
  host_->Queue({"Player", "GetAndroidMsg", "Rewardaddcoin"});
  Step();
  EXPECT_EQ(paid, 0);
  // The waiting reward must survive, although two of the calls carried its exact key.
  EXPECT_TRUE(SendMsgAndroidUtil::CheckRegister("Rewardaddcoin"));
  EXPECT_TRUE(log_.Contains("[Host] 'Util' has no method 'DispatchCustomAdReward'; ignored"));
  EXPECT_TRUE(log_.Contains("[Host] 'Util' has no method 'Destroy'; ignored"));
  EXPECT_TRUE(log_.Contains("[Host] no object 'Player' for the call GetAndroidMsg; ignored"));
  EXPECT_TRUE(SendMsgAndroidUtil::Exists());
}

TEST_F(HostBridgeTest, TheSpaceTestRewardActsOnlyInDeveloperMode) {
  SendMsgAndroidUtil& bridge = SendMsgAndroidUtil::Instance();
  std::vector<int> counts;
  bridge.AddCustomAdReward([&](int n) { counts.push_back(n); });
  auto& input = runtime_.System<engine::InputSystem>();
  input.PressKey("Space");
  // Two frames let the key go down and come up again, so the later press counts as a new one.
  Step(2);
  EXPECT_TRUE(counts.empty());
  engine::DeveloperMode::Set(true);
  input.PressKey("Space");
  Step(2);
  // Developer mode is set through a static call, so it is switched off again before the result is
  // checked.
  engine::DeveloperMode::Set(false);
  // Exactly one entry of 100: the press made before developer mode was on is not made up for
  // later.
  EXPECT_EQ(counts, std::vector<int>{100});
}

}  // namespace
