#pragma once

#include <memory>

#include "app/Modules.h"
#include "engine/platform/KeyValueStore.h"
#include "game/locale/XLocalization.h"
#include "game/social/VkIntegration.h"
#include "game/social/VkUserCard.h"
#include "game/ui/UIManager.h"
#include "tests/engine/core/TestSupport.h"
#include "tests/game/social/ScriptedSocialClient.h"

namespace socialtest {

// A fresh runtime with the game's modules, an in-memory store, an empty
// photo cache and the scripted client installed.
class SocialTest : public coretest::RuntimeTest {
protected:
  SocialTest() {
    app::RegisterModules();
    engine::KeyValueStore::OpenInMemory();
    game::UIManager::Reset();
    game::XLocalization::Reset();
    game::XLocalization::Load();
    game::VkIntegration::Reload();
    game::VkUserCard::fImages.clear();
    auto scripted = std::make_unique<ScriptedSocialClient>();
    client_ = scripted.get();
    engine::SocialClient::SetShared(std::move(scripted));
  }
  ~SocialTest() override { engine::SocialClient::SetShared(nullptr); }

  ScriptedSocialClient* client_ = nullptr;
};

}  // namespace socialtest
