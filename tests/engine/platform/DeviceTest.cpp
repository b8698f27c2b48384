/*
 * Checks the static Device state: the language number indexes the name list, with unlisted names
 * landing on "Unknown", and the screen size is clamped to at least 1 by 1. Quit and OpenURL run on
 * a runtime fixture, since Quit sets a flag on the running game.
 */
#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "tests/engine/core/TestSupport.h"

namespace {

using engine::Device;

TEST(DeviceTest, SystemLanguageNumberFollowsTheName) {
  Device::SetSystemLanguage("Russian");
  EXPECT_EQ(Device::SystemLanguageNames()[static_cast<std::size_t>(Device::systemLanguageNumber())], "Russian");
  Device::SetSystemLanguage("Klingon");
  EXPECT_EQ(Device::SystemLanguageNames()[static_cast<std::size_t>(Device::systemLanguageNumber())], "Unknown");
  // Device state is static, so a known language is left for later tests.
  Device::SetSystemLanguage("English");
}

TEST(DeviceTest, ScreenSizeNeverDropsBelowOnePixel) {
  Device::SetScreenSize(0, -5);
  EXPECT_EQ(Device::screenWidth(), 1);
  EXPECT_EQ(Device::screenHeight(), 1);
  Device::SetScreenSize(1920, 1080);
}

class DeviceQuitTest : public coretest::RuntimeTest {};

TEST_F(DeviceQuitTest, QuitAsksTheRunningGameToStop) {
  EXPECT_FALSE(runtime_.quitRequested());
  Device::Quit();
  EXPECT_TRUE(runtime_.quitRequested());
}

TEST_F(DeviceQuitTest, OpenUrlIsRecorded) {
  Device::OpenURL("https://example.org/game");
  EXPECT_EQ(Device::openedUrls().back(), "https://example.org/game");
}

}  // namespace
