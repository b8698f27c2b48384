/*
 * Drives purchases through BuyItem and checks what they leave behind in gold, counts, events and
 * the log. Goods priced in gold are settled before BuyItem returns, while gold packs go out as a
 * message to the host and are credited by a listener once the host's confirmation is dispatched.
 * Counts live in the store under the item's id, so const items and their copies see the same
 * number.
 */
#include <string>
#include <vector>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/platform/HostChannel.h"
#include "engine/platform/HostChannelLog.h"
#include "game/ui/SendMsgAndroidUtil.h"
#include "game/meta/shop/Shop.h"
#include "game/meta/shop/ShopListener.h"
#include "game/progress/AchievementsManager.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace {

using game::AchievementsManager;
using game::Shop;
using game::ShopItem;
using game::ShopItemPaymentType;

// A maxCount of 0 means no upper bound, and buyCount is how many units one purchase adds. Two
// items made with the same id share one stored count.
ShopItem Item(const char* id, float cost, int maxCount = 0, int buyCount = 1,
              ShopItemPaymentType pay = ShopItemPaymentType::GOLD) {
  ShopItem item;
  item.id = id;
  item.name = id;
  item.cost = cost;
  item.maxCount = maxCount;
  item.buyCount = buyCount;
  item.paymentType = pay;
  return item;
}

class ShopTest : public progresstest::ProgressTest {
protected:
  // Buys and says what happened: "ok", "error" or "" (no handler ran).
  std::string Buy(const ShopItem& item) {
    std::string result;
    // Only a handler that runs before BuyItem returns shows up here, so an empty result also
    // stands for a gold pack still waiting for its host.
    shop_.BuyItem(
        item, [&](const ShopItem&) { result = "ok"; }, [&] { result = "error"; });
    return result;
  }
  Shop shop_;
};

TEST_F(ShopTest, ThePriceIsComparedAsAFloatAndPaidCutToAWholeNumber) {
  struct Case {
    int gold;
    float cost;
    const char* result;
    int goldAfter;
  };
  // 99 gold is below 99.5 and is refused, though the cut price would be 99; 100 gold passes and
  // pays 99, leaving 1. A price of 0 goes through on an empty purse.
  const Case cases[] = {{100, 100.0f, "ok", 0}, {99, 99.5f, "error", 99}, {100, 99.5f, "ok", 1}, {0, 0.0f, "ok", 0}};
  for (const Case& c : cases) {
    AchievementsManager::SetCurrentGold(c.gold);
    const ShopItem item = Item("Potion", c.cost);
    // Every row uses the id Potion, so without this reset the count of 1 from the first row would
    // still be there when the refused second row expects 0.
    item.SetCurrentCount(0);
    EXPECT_EQ(Buy(item), c.result) << c.gold << " gold, cost " << c.cost;
    EXPECT_EQ(AchievementsManager::CurrentGold(), c.goldAfter) << c.gold << " gold, cost " << c.cost;
    EXPECT_EQ(item.CurrentCount(), std::string(c.result) == "ok" ? 1 : 0);
  }
}

TEST_F(ShopTest, BoundsStopPurchasesAndClampTheCount) {
  AchievementsManager::SetCurrentGold(1000);
  const ShopItem one = Item("Armour", 10.0f, 1, 1);
  EXPECT_EQ(Buy(one), "ok");
  EXPECT_EQ(one.CurrentCount(), 1);
  EXPECT_TRUE(one.HasMaxCount());
  EXPECT_EQ(Buy(one), "error");
  EXPECT_EQ(AchievementsManager::CurrentGold(), 990);

  const ShopItem pairs = Item("Grenades", 10.0f, 3, 2);
  // 2 of 3 is still below the bound, so the purchase is allowed; 2 + 2 would make 4 and is cut to
  // 3.
  pairs.SetCurrentCount(2);
  EXPECT_EQ(Buy(pairs), "ok");
  EXPECT_EQ(pairs.CurrentCount(), 3);
  EXPECT_EQ(Store().GetInt("ShopItemCount_Grenades"), 3);

  const ShopItem endless = Item("Ammo", 1.0f, 0, 50);
  for (int i = 0; i < 4; ++i) Buy(endless);
  EXPECT_EQ(endless.CurrentCount(), 200);
}

TEST_F(ShopTest, GoodsNotPaidInGoldAreIgnoredWithoutAHandler) {
  AchievementsManager::SetCurrentGold(1000);
  for (ShopItemPaymentType pay : {ShopItemPaymentType::VIDEOADS, ShopItemPaymentType::SHARING, ShopItemPaymentType::NONE}) {
    const ShopItem item = Item("Free", 1.0f, 0, 1, pay);
    EXPECT_EQ(Buy(item), "");
    EXPECT_EQ(item.CurrentCount(), 0);
  }
  EXPECT_EQ(AchievementsManager::CurrentGold(), 1000);
}

TEST_F(ShopTest, SuccessRunsInOrderGoldCountSubscribersThenTheBuyer) {
  AchievementsManager::SetCurrentGold(50);
  const ShopItem item = Item("Knife", 20.0f);
  std::vector<std::string> order;
  engine::Subscription watcher = Shop::onBuySuccess.Subscribe([&](const ShopItem& bought) {
    // Subscribers already find the purchase settled: 50 - 20 leaves 30 gold, and the count is 1.
    order.push_back("event gold " + std::to_string(AchievementsManager::CurrentGold()) + " count " +
                    std::to_string(bought.CurrentCount()));
  });
  shop_.BuyItem(item, [&](const ShopItem&) { order.push_back("success"); });
  EXPECT_EQ(order, (std::vector<std::string>{"event gold 30 count 1", "success"}));
}

TEST_F(ShopTest, GoldPacksAreSoldByTheHostAndPaidOutByTheListenerOnItsConfirmation) {
  auto channel = std::make_unique<engine::HostChannelLog>();
  // Install takes over the unique_ptr, so this plain pointer is taken first to read the sent
  // messages; use it only while the channel is installed.
  engine::HostChannelLog* host = channel.get();
  engine::HostChannel::Install(std::move(channel));
  engine::GameObject::Create("Listener")->AddComponent<game::ShopListener>();
  Step();
  AchievementsManager::SetCurrentGold(100);
  const ShopItem pack = Item("Gold2", 100.0f, 0, 500);
  EXPECT_EQ(Buy(pack), "");  // nothing until the host answers
  EXPECT_EQ(host->sent().back(), "PurchaseGold2");
  EXPECT_EQ(AchievementsManager::CurrentGold(), 100);
  shop_.items = {pack};
  Shop::Instance().items = {pack};
  // The buyCount of the pack is the gold it pays out: 100 + 500 gives 600, and the same 500 is
  // added to its count.
  game::SendMsgAndroidUtil::DispatchRewardEvent("PurchaseGold2");
  // Paid in money, not in gold: the price stays, the pack's gold arrives.
  EXPECT_EQ(AchievementsManager::CurrentGold(), 600);
  EXPECT_EQ(pack.CurrentCount(), 500);
  EXPECT_TRUE(log_.Contains("[ShopListener] Was bought 500 Gold2. Current count of Gold2 - 500 / 0"));
  // Other goods are paid in gold and only logged.
  Buy(Item("Knife", 100.0f));
  EXPECT_EQ(AchievementsManager::CurrentGold(), 500);
  engine::HostChannel::Install(nullptr);
}

TEST_F(ShopTest, WithoutAHostAGoldPackFailsWithANoticeAndNoGold) {
  engine::GameObject::Create("Listener")->AddComponent<game::ShopListener>();
  Step();
  AchievementsManager::SetCurrentGold(100);
  EXPECT_EQ(Buy(Item("Gold1", 100.0f, 0, 500)), "error");
  EXPECT_EQ(AchievementsManager::CurrentGold(), 100);
  EXPECT_TRUE(log_.Contains("Gold1 needs the store of the device, and there is none"));
}

TEST_F(ShopTest, TheCatalogueLoadsFromItsRecordAndFindsItemsById) {
  Shop::Reload();
  Shop& shop = Shop::Instance();
  EXPECT_TRUE(shop.useShop);
  ASSERT_NE(shop.GetItemByID("Gold1"), nullptr);
  for (const char* pack : {"Gold1", "Gold2", "Gold3", "Gold4", "Gold5"}) EXPECT_NE(shop.GetItemByID(pack), nullptr) << pack;
  EXPECT_EQ(shop.GetItemByID("Unicorn"), nullptr);
  EXPECT_TRUE(log_.Contains("[Shop] Shop item with the given id : [Unicorn] not found"));
}

}  // namespace
