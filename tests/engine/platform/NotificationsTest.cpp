/*
 * Checks the process-wide notification service reached through Notifications::Current(). The
 * desktop default schedules nothing and only logs each call at Debug level, and Install swaps in
 * another service. That service is shared state, so the first test needs the default in place, and
 * the second puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/Notifications.h"

namespace {

using engine::LogLevel;
using engine::Notifications;

// Gives answers the desktop service does not, true and "installed", so a reply shows which of the
// two is current.
class SilentService final : public Notifications {
public:
  void Send(const std::vector<std::string>& /*texts*/, int /*intervalSeconds*/) override {}
  bool IsSent() override { return true; }
  std::string CurrentMessage() override { return "installed"; }
};

TEST(NotificationsTest, TheDesktopSchedulesNothingAndSaysSoAtDebugLevel) {
  engine::Log::SetEchoToStderr(false);
  engine::LogCapture log;
  Notifications& service = Notifications::Current();
  ASSERT_NE(dynamic_cast<engine::DesktopNotifications*>(&service), nullptr) << "the default service";
  service.Send({"Come back!", "The city needs you"}, 3600);
  EXPECT_FALSE(service.IsSent());
  EXPECT_EQ(service.CurrentMessage(), "");
  // One line per call, in call order: Send, IsSent, CurrentMessage.
  EXPECT_EQ(log.Texts(LogLevel::Debug),
            (std::vector<std::string>{"[Notifications] not scheduled on this device: 2 texts every 3600 s",
                                      "[Notifications] none sent on this device",
                                      "[Notifications] no message on this device"}));
  EXPECT_EQ(log.Count(LogLevel::Info) + log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST(NotificationsTest, AnInstalledServiceAnswersUntilNoneBringsTheDesktopBack) {
  Notifications::Install(std::make_unique<SilentService>());
  EXPECT_TRUE(Notifications::Current().IsSent());
  EXPECT_EQ(Notifications::Current().CurrentMessage(), "installed");
  Notifications::Install(nullptr);
  EXPECT_NE(dynamic_cast<engine::DesktopNotifications*>(&Notifications::Current()), nullptr);
}

}  // namespace
