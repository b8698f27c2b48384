#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/meta/shop/ShopItem.h"

namespace game {

// The shop catalogue, read once per run from the "Shop" record. Goods are
// paid in gold; the other payment kinds are listed but not sold here.
class Shop {
public:
  using BuySuccessDelegate = std::function<void(const ShopItem&)>;
  using BuyFailureDelegate = std::function<void()>;

  bool useShop = false;
  bool useAds = false;
  bool useGold = false;
  bool useSharing = false;
  std::vector<ShopItem> items;

  // Raised after every purchase, before the buyer's own success handler.
  static inline engine::Event<const ShopItem&> onBuySuccess;

  void Fields(engine::FieldVisitor& v);

  // A missing record is an empty catalogue, with the shop switched off.
  static Shop& Instance();
  static void Reload();

  // A gold pack is bought through the host and completes later: its success
  // reaches onBuySuccess only.
  void BuyItem(const ShopItem& item, const BuySuccessDelegate& success = {}, const BuyFailureDelegate& error = {});
  // Null, with a warning, for an unknown id.
  const ShopItem* GetItemByID(std::string_view id) const;

  static constexpr const char* kNoStoreMessage = "shop_no_store";
  static constexpr float kNoStoreSeconds = 4.0f;

private:
  void BuyGoldPack(const ShopItem& item, const BuyFailureDelegate& error);
};

}  // namespace game
