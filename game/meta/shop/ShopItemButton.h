#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/meta/shop/ShopItem.h"

namespace game {

// One good of the shop window: its icon, name, price (or the video or
// sharing offer), how many are owned of a bounded good, and the buy
// button, which goes once the good is at its bound.
class ShopItemButton : public engine::Component {
public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> itemName;
  engine::Ref<engine::Text> costText;
  engine::Ref<engine::Text> countText;  // optional
  engine::Ref<engine::Image> payTypeImage;
  engine::Ref<engine::Button> buyButton;
  engine::Sprite gold, ads, share;
  ShopItem item;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

  void Setup(const ShopItem& shown);
  void BuyItem();

private:
  engine::Subscription buyClick_;
};

}  // namespace game
