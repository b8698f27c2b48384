/*
 * Fills one row of the shop list from a good and passes its buy click on to the shop window. Awake
 * hooks the button, Setup paints the row, and BuyItem hands over the good that Setup kept. The row
 * does not watch the store, so its count and button stay as they were at the last Setup.
 */
#include "game/meta/shop/ShopItemButton.h"

#include <cstdio>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/locale/XLocalization.h"
#include "game/meta/MetaWindow.h"
#include "game/meta/shop/ShopUI.h"

namespace game {

void ShopItemButton::Fields(engine::FieldVisitor& v) {
  v("icon", icon);
  v("itemName", itemName);
  v("costText", costText);
  v("countText", countText);
  v("payTypeImage", payTypeImage);
  v("buyButton", buyButton);
  v("gold", gold);
  v("ads", ads);
  v("share", share);
}

void ShopItemButton::Awake() {
  if (engine::Button* button = buyButton.Get()) buyClick_ = button->onClick.Subscribe([this] { BuyItem(); });
}

void ShopItemButton::Setup(const ShopItem& shown) {
  // A copy, because the catalogue that owns the original can be dropped by Shop::Reload while this
  // row is still shown.
  item = shown;
  if (engine::Image* picture = icon.Get()) {
    picture->sprite = engine::Sprite{item.icon};
    // A good whose picture is missing shows none rather than a blank square.
    picture->gameObject().SetActive(picture->sprite.Size().x > 0.0f);
  }
  SetLabel(itemName.Get(), XLocalization::Get(item.name));
  if (engine::Button* button = buyButton.Get()) {
    // With maxCount 3 the button shows at counts 0 to 2 and goes at 3; an unlimited good keeps it.
    button->gameObject().SetActive(item.maxCount <= 0 || item.CurrentCount() < item.maxCount);
  }
  if (engine::Text* count = countText.Get()) {
    count->SetText(item.maxCount > 0 ? std::to_string(item.CurrentCount()) + "/" + std::to_string(item.maxCount) : "");
  }
  engine::Image* payType = payTypeImage.Get();
  switch (item.paymentType) {
    case ShopItemPaymentType::GOLD: {
      if (payType != nullptr) payType->sprite = gold;
      char cost[32];
      // %g drops trailing zeros, so a cost of 100.0 reads "100" and 2.5 reads "2.5".
      std::snprintf(cost, sizeof cost, "%g", static_cast<double>(item.cost));
      SetLabel(costText.Get(), cost);
      break;
    }
    case ShopItemPaymentType::VIDEOADS:
      if (payType != nullptr) payType->sprite = ads;
      SetLabel(costText.Get(), XLocalization::Get("Watch ADS"));
      break;
    case ShopItemPaymentType::SHARING:
      if (payType != nullptr) payType->sprite = share;
      SetLabel(costText.Get(), XLocalization::Get("Share"));
      break;
    case ShopItemPaymentType::NONE:
      break;
  }
}

void ShopItemButton::BuyItem() {
  // Without a current window the click does nothing.
  if (ShopUI* window = ShopUI::Instance()) window->BuyItem(item);
}

}  // namespace game
