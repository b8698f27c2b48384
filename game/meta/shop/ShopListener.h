#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

struct ShopItem;

// Pays out the gold packs ("Gold1" … "Gold5") bought in the shop, and logs
// every purchase, while it is enabled.
class ShopListener : public engine::Component {
public:
  void OnEnable() override;
  void OnDisable() override;

private:
  static void OnBought(const ShopItem& item);

  engine::Subscription bought_;
};

}  // namespace game
