/*
 * Keeps the process's one notification service in a function-local static, which Current and
 * Install both reach through Slot. The desktop service here schedules nothing: its methods write a
 * debug line and return empty answers.
 */
#include "engine/platform/Notifications.h"

#include "engine/core/Log.h"
#include "engine/platform/DesktopNotifications.h"

namespace engine {
namespace {

std::unique_ptr<Notifications>& Slot() {
  static std::unique_ptr<Notifications> service = std::make_unique<DesktopNotifications>();
  return service;
}

}  // namespace

Notifications& Notifications::Current() { return *Slot(); }

void Notifications::Install(std::unique_ptr<Notifications> service) {
  // Null becomes a new desktop service, so Current can dereference the slot unchecked. The old
  // service is destroyed here, which ends references taken from Current earlier.
  Slot() = service ? std::move(service) : std::make_unique<DesktopNotifications>();
}

void DesktopNotifications::Send(const std::vector<std::string>& texts, int intervalSeconds) {
  Log::Debug("[Notifications] not scheduled on this device: " + std::to_string(texts.size()) + " texts every " +
             std::to_string(intervalSeconds) + " s");
}

bool DesktopNotifications::IsSent() {
  Log::Debug("[Notifications] none sent on this device");
  return false;
}

std::string DesktopNotifications::CurrentMessage() {
  Log::Debug("[Notifications] no message on this device");
  return {};
}

}  // namespace engine
