/*
 * Pays for gold packs and logs purchases by listening to Shop::onBuySuccess between OnEnable and
 * OnDisable.
 */
#include "game/meta/shop/ShopListener.h"

#include <string>

#include "engine/core/Log.h"
#include "game/meta/shop/Shop.h"
#include "game/progress/AchievementsManager.h"

namespace game {

void ShopListener::OnEnable() { bought_ = Shop::onBuySuccess.Subscribe(&ShopListener::OnBought); }

void ShopListener::OnDisable() { bought_.Cancel(); }

void ShopListener::OnBought(const ShopItem& item) {
  // Shop calls AddCount before raising the event, so the count logged below already includes this
  // purchase. A pack with buyCount 500 pays 500 gold.
  if (item.IsGoldPack()) AchievementsManager::AddGold(item.buyCount);
  engine::Log::Info("[ShopListener] Was bought " + std::to_string(item.buyCount) + " " + item.name +
                    ". Current count of " + item.name + " - " + std::to_string(item.CurrentCount()) + " / " +
                    std::to_string(item.maxCount));
}

}  // namespace game
