#pragma once

#include <string>

namespace engine {
class FieldVisitor;
}

namespace game {

enum class ShopItemPaymentType { NONE = 0, GOLD = 1, VIDEOADS = 2, SHARING = 3 };
constexpr int EnumCount(ShopItemPaymentType) { return 4; }

// One good of the shop catalogue. Its bought count lives in the store
// under "ShopItemCount_" + id.
struct ShopItem {
  std::string id;
  std::string name;  // a localization key
  std::string description;
  float cost = 0.0f;
  ShopItemPaymentType paymentType = ShopItemPaymentType::NONE;
  std::string icon;  // a sprite resource
  int maxCount = 0;  // 0 or less: unlimited
  int buyCount = 1;

  void Fields(engine::FieldVisitor& v);

  int CurrentCount() const;
  // Clamped to 0 … maxCount when there is a bound; written at once.
  void SetCurrentCount(int count) const;
  bool HasMaxCount() const { return maxCount > 0 && CurrentCount() >= maxCount; }
  void AddCount() const;
  void RemoveCount(int count) const;
  // "Gold1" … "Gold5": gold for real money, sold by the host's store.
  bool IsGoldPack() const;
};

}  // namespace game
