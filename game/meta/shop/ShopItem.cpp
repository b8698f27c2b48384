/*
 * Keeps the number bought of each good in the key-value store under its id, so all copies of one
 * item share a single count. AddCount and RemoveCount both go through SetCurrentCount, which
 * applies the bound.
 */
#include "game/meta/shop/ShopItem.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/platform/KeyValueStore.h"

namespace game {
namespace {

std::string CountKey(const std::string& id) { return "ShopItemCount_" + id; }

}  // namespace

void ShopItem::Fields(engine::FieldVisitor& v) {
  v("id", id);
  v("name", name);
  v("description", description);
  v("cost", cost);
  v("paymentType", paymentType);
  v("icon", icon);
  v("maxCount", maxCount);
  v("buyCount", buyCount);
}

int ShopItem::CurrentCount() const { return engine::KeyValueStore::Instance().GetInt(CountKey(id), 0); }

void ShopItem::SetCurrentCount(int count) const {
  // Unbounded goods skip the clamp: with maxCount 0 it would pin the count at 0.
  if (maxCount > 0) count = std::clamp(count, 0, maxCount);
  engine::KeyValueStore::Instance().SetInt(CountKey(id), count);
}

bool ShopItem::IsGoldPack() const {
  static constexpr const char* kGoldPacks[] = {"Gold1", "Gold2", "Gold3", "Gold4", "Gold5"};
  for (const char* pack : kGoldPacks) {
    if (id == pack) return true;
  }
  return false;
}

// One purchase adds buyCount: at count 4, buyCount 3 and maxCount 5, the sum 7 is stored as 5.
void ShopItem::AddCount() const { SetCurrentCount(engine::SaturatingAdd(CurrentCount(), buyCount)); }

void ShopItem::RemoveCount(int count) const { SetCurrentCount(engine::SaturatingAdd(CurrentCount(), -count)); }

}  // namespace game
