/*
 * Holds the one settings record and builds the shared client from it. Both are made on first use:
 * VkClient() asks Instance() for the record, and MakeClient() picks the client by its name.
 */
#include "game/social/VkIntegration.h"

#include <memory>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Device.h"
#include "engine/social/HttpSocialClient.h"
#include "engine/social/OfflineSocialClient.h"

namespace game {
namespace {

std::unique_ptr<VkIntegration>& Slot() {
  static std::unique_ptr<VkIntegration> record;
  return record;
}

std::unique_ptr<engine::SocialClient> MakeClient(const VkIntegration& record) {
  if (record.client == "http") {
    engine::HttpSocialSettings settings;
    settings.apiUrl = record.apiUrl;
    settings.authorizeUrl = record.authorizeUrl;
    settings.redirectUrl = record.redirectUrl;
    settings.appId = record.appId;
    settings.apiVersion = record.apiVersion;
    settings.connectTimeoutMs = record.connectTimeoutMs;
    settings.timeoutMs = record.timeoutMs;
    return std::make_unique<engine::HttpSocialClient>(settings, &engine::Device::OpenURL);
  }
  if (record.client != "offline") {
    engine::Log::Error("VkIntegration: unknown client '" + record.client + "'; the game stays offline");
  }
  return std::make_unique<engine::OfflineSocialClient>();
}

}  // namespace

VkIntegration& VkIntegration::Instance() {
  std::unique_ptr<VkIntegration>& slot = Slot();
  // The record starts with its defaults, and a missing resource simply leaves them in place.
  if (!slot) {
    slot = std::make_unique<VkIntegration>();
    if (engine::Resources::Locate("VkIntegration")) engine::Resources::LoadRecord("VkIntegration", *slot);
  }
  return *slot;
}

// The next Instance() reads the resource again. References handed out earlier end here, and a
// client already shared keeps the settings it was built with.
void VkIntegration::Reload() { Slot().reset(); }

engine::SocialClient& VkClient() {
  if (!engine::SocialClient::HasShared()) engine::SocialClient::SetShared(MakeClient(VkIntegration::Instance()));
  return engine::SocialClient::Shared();
}

bool IsNumericId(const std::string& id) {
  // Takes 1 to 19 digits: "123" passes, while "", "-5" and "12a" are refused.
  if (id.empty() || id.size() > 19) return false;
  for (const char c : id) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace game
