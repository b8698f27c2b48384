#include "game/meta/shop/Shop.h"

#include <memory>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/progress/AchievementsManager.h"
#include "game/ui/SendMsgAndroidUtil.h"
#include "game/ui/UINotification.h"
#include "game/ui/UINotificationParameters.h"

namespace game {
namespace {

std::unique_ptr<Shop>& Slot() {
  static std::unique_ptr<Shop> shop;
  return shop;
}

}  // namespace

void Shop::Fields(engine::FieldVisitor& v) {
  v("useShop", useShop);
  v("useAds", useAds);
  v("useGold", useGold);
  v("useSharing", useSharing);
  v("items", items);
}

Shop& Shop::Instance() {
  std::unique_ptr<Shop>& slot = Slot();
  if (!slot) {
    slot = std::make_unique<Shop>();
    engine::Resources::LoadRecord("Shop", *slot);
  }
  return *slot;
}

void Shop::Reload() { Slot().reset(); }

void Shop::BuyItem(const ShopItem& item, const BuySuccessDelegate& success, const BuyFailureDelegate& error) {
  if (item.HasMaxCount()) {
    if (error) error();
    return;
  }
  if (item.IsGoldPack()) {
    BuyGoldPack(item, error);
    return;
  }
  if (item.paymentType != ShopItemPaymentType::GOLD) return;
  if (item.cost <= static_cast<float>(AchievementsManager::CurrentGold())) {
    AchievementsManager::RemoveGold(static_cast<int>(item.cost));
    item.AddCount();
    onBuySuccess.Raise(item);
    if (success) success(item);
  } else if (error) {
    error();
  }
}

// Gold is sold for real money: the host's store takes the payment and its
// confirmation completes the purchase, later, when whoever asked may be
// gone; so the buyer hears of it through onBuySuccess, whose subscriptions
// end with their owners. Without a host nothing could confirm it: it fails
// at once with a notice, and no gold.
void Shop::BuyGoldPack(const ShopItem& item, const BuyFailureDelegate& error) {
  if (!SendMsgAndroidUtil::HasHost()) {
    engine::Log::Warning("[Shop] " + item.id + " needs the store of the device, and there is none");
    UINotification::ShowNotification(nullptr, kNoStoreMessage, kNoStoreSeconds, true, nullptr,
                                     UINotificationParameters::TopSmall());
    if (error) error();
    return;
  }
  const std::string id = item.id;
  SendMsgAndroidUtil::Instance().RequestPurchase(id, [id] {
    // The catalogue may have been reloaded meanwhile: find the item again.
    const ShopItem* bought = Instance().GetItemByID(id);
    if (bought == nullptr) return;
    bought->AddCount();
    onBuySuccess.Raise(*bought);
  });
}

const ShopItem* Shop::GetItemByID(std::string_view id) const {
  for (const ShopItem& item : items) {
    if (item.id == id) return &item;
  }
  engine::Log::Warning("[Shop] Shop item with the given id : [" + std::string(id) + "] not found");
  return nullptr;
}

}  // namespace game
