/*
 * Puts a recording implementation in place of the device's notifications and checks which calls a
 * PushNotification makes on each platform. On Android the constructor schedules the texts and
 * later questions go to the device. On the other platforms tried, the object keeps its texts and
 * answers by itself, with no call recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/platform/Notifications.h"
#include "game/ui/PushNotification.h"

namespace {

using engine::DevicePlatform;
using game::PushNotification;

// Notes every call the game makes into the device's notifications.
class RecordingNotifications final : public engine::Notifications {
public:
  // The list is borrowed from the fixture, which lets the test read it after the recorder itself
  // has been handed over to the engine.
  explicit RecordingNotifications(std::vector<std::string>& calls) : calls_(calls) {}
  void Send(const std::vector<std::string>& texts, int intervalSeconds) override {
    // Folds one call into a single line, such as "Send 3600 [Come back!] [The city needs you]", so
    // one comparison covers interval, texts and their order.
    std::string call = "Send " + std::to_string(intervalSeconds);
    for (const std::string& text : texts) call += " [" + text + "]";
    calls_.push_back(call);
  }
  bool IsSent() override {
    calls_.push_back("IsSent");
    // True differs from the false given off Android, so the test can tell that the answer came
    // from here.
    return true;
  }
  std::string CurrentMessage() override {
    calls_.push_back("CurrentMessage");
    return "Come back!";
  }

private:
  std::vector<std::string>& calls_;
};

class PushNotificationTest : public ::testing::Test {
protected:
  // calls_ is declared further down, but it is already constructed when this body runs, so the
  // reference passed on is valid.
  PushNotificationTest() { engine::Notifications::Install(std::make_unique<RecordingNotifications>(calls_)); }
  ~PushNotificationTest() override {
    // The recorder must go here, before calls_ is destroyed, or the installed object would be left
    // with a dangling reference.
    engine::Notifications::Install(nullptr);
    engine::Device::SetPlatform(DevicePlatform::Desktop);
  }
  std::vector<std::string> calls_;
};

TEST_F(PushNotificationTest, OffAndroidNothingReachesTheDevice) {
  for (DevicePlatform platform : {DevicePlatform::Desktop, DevicePlatform::Editor, DevicePlatform::IPhone}) {
    engine::Device::SetPlatform(platform);
    const PushNotification push({"Come back!", "The city needs you"}, 3600);
    EXPECT_FALSE(push.getSend());
    EXPECT_EQ(push.currentMessage(), "");
    EXPECT_EQ(push.strings, (std::vector<std::string>{"Come back!", "The city needs you"}));
  }
  // Checked after the loop, so it covers construction and both questions on all three platforms.
  EXPECT_EQ(calls_, std::vector<std::string>{});
}

TEST_F(PushNotificationTest, OnAndroidTheTextsAreScheduledAndTheAnswersComeFromTheDevice) {
  engine::Device::SetPlatform(DevicePlatform::Android);
  const PushNotification push({"Come back!", "The city needs you"}, 3600);
  ASSERT_EQ(calls_, (std::vector<std::string>{"Send 3600 [Come back!] [The city needs you]"}));
  EXPECT_TRUE(push.getSend());
  EXPECT_EQ(push.currentMessage(), "Come back!");
  // One Send from the constructor plus one call for each of the two questions.
  EXPECT_EQ(calls_.size(), 3u);
}

}  // namespace
