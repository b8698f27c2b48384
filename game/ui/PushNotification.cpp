/*
 * Passes a list of messages and an interval to the platform's notification service, and reads its
 * state back, on Android only.
 */
#include "game/ui/PushNotification.h"

#include "engine/platform/Device.h"
#include "engine/platform/Notifications.h"

namespace game {
namespace {

bool OnAndroid() { return engine::Device::platform() == engine::DevicePlatform::Android; }

}  // namespace

PushNotification::PushNotification(std::vector<std::string> notstrings, int timeIntervalSeconds)
    : strings(std::move(notstrings)) {
  // Uses the member, since the parameter has already been moved from.
  if (OnAndroid()) engine::Notifications::Current().Send(strings, timeIntervalSeconds);
}

// Asks the current service each time; the object keeps no sent flag of its own.
bool PushNotification::getSend() const { return OnAndroid() && engine::Notifications::Current().IsSent(); }

std::string PushNotification::currentMessage() const {
  return OnAndroid() ? engine::Notifications::Current().CurrentMessage() : std::string();
}

}  // namespace game
