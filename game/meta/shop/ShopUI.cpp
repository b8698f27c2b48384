/*
 * Opens, fills and closes the shop window, and carries purchases from its rows to Shop and back.
 * Show finds or makes the window, refreshes it and pauses the game. A row's click arrives at
 * BuyItem; the outcome returns to BuyItemComplete, which rebuilds the list, or to BuyItemFailure,
 * which only plays a sound. The static instance_ is how rows reach the window, and Close clears
 * it.
 */
#include "game/meta/shop/ShopUI.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Sprite.h"
#include "game/locale/XLocalization.h"
#include "game/locale/sound/SoundPlayer.h"
#include "game/meta/MetaWindow.h"
#include "game/meta/shop/Shop.h"
#include "game/meta/shop/ShopItemButton.h"
#include "game/progress/AchievementsManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UINotification.h"
#include "game/ui/WindowTemplate.h"

namespace game {
namespace {

void Play(const engine::AudioClipRef& clip) {
  SoundPlayer* player = SoundPlayer::Instance();
  if (player != nullptr && clip) player->Play(clip.Get());
}

}  // namespace

void ShopUI::Fields(engine::FieldVisitor& v) {
  v("itemsContainer", itemsContainer);
  v("currentGold", currentGold);
  v("itemTemplate", itemTemplate);
  v("success", success);
  v("error", error);
  v("closeButton", closeButton);
}

ShopUI* ShopUI::Show() {
  if (!Shop::Instance().useShop) return nullptr;
  // A window already in the scene is reused before one is made from the template.
  if (!instance_) instance_ = engine::FindObjectOfType<ShopUI>();
  if (!instance_) {
    engine::GameObject* made = OpenWindowTemplate(kTemplate);
    if (made != nullptr) instance_ = made->GetComponentInChildren<ShopUI>(true);
  }
  ShopUI* window = instance_.Get();
  if (window == nullptr) return nullptr;
  if (engine::Canvas* canvas = window->canvas_.Get()) UIManager::SetToFront(*canvas);
  window->UpdateShopUI();
  PauseGame();
  return window;
}

void ShopUI::Awake() {
  canvas_ = WindowCanvas(transform().root().gameObject());
  if (engine::Button* button = closeButton.Get()) closeClick_ = button->onClick.Subscribe([this] { Close(); });
}

void ShopUI::Update() {
  if (BackKeyOnTop(canvas_.Get())) Close();
}

void ShopUI::Close() {
  if (IsDestroyed()) return;
  // Cleared only if it points here, so closing another copy does not lose the window in use.
  if (instance_.Get() == this) instance_ = nullptr;
  CloseWindow(transform().root().gameObject());
}

bool ShopUI::CheckUseItem(const ShopItem& item) {
  const Shop& shop = Shop::Instance();
  switch (item.paymentType) {
    case ShopItemPaymentType::GOLD:
      return shop.useGold;
    case ShopItemPaymentType::VIDEOADS:
      return shop.useAds;
    case ShopItemPaymentType::SHARING:
      return shop.useSharing;
    // Goods with no payment kind are never listed, whatever the shop's switches say.
    case ShopItemPaymentType::NONE:
      return false;
  }
  return false;
}

void ShopUI::UpdateShopUI() {
  SetLabel(currentGold.Get(), std::to_string(AchievementsManager::CurrentGold()));
  engine::GameObject* list = itemsContainer.Get();
  if (list == nullptr) return;
  // The old rows go first, otherwise each refresh would append the whole list again.
  ClearList(list->transform());
  for (const ShopItem& item : Shop::Instance().items) {
    if (!CheckUseItem(item)) continue;
    engine::GameObject* row = AddListEntry(itemTemplate, list->transform());
    if (row == nullptr) return;
    if (auto* button = row->GetComponent<ShopItemButton>()) button->Setup(item);
  }
}

void ShopUI::BuyItem(const ShopItem& item) {
  // The host confirms a pack later, through the event only, so the window subscribes before asking
  // and keeps that one subscription for further packs. The handler ignores other goods: those
  // report through the delegate below and would be announced twice.
  if (item.IsGoldPack() && !goldPackBought_.Active()) {
    goldPackBought_ = Shop::onBuySuccess.Subscribe([this](const ShopItem& bought) {
      if (bought.IsGoldPack()) BuyItemComplete(bought);
    });
  }
  // For a pack only the failure handler can run. A video or sharing good below its bound, if it is
  // no pack, comes back with neither called.
  Shop::Instance().BuyItem(
      item, [this](const ShopItem& bought) { BuyItemComplete(bought); }, [this] { BuyItemFailure(); });
}

void ShopUI::BuyItemComplete(const ShopItem& item) {
  Play(success);
  UpdateShopUI();
  const engine::Sprite icon{item.icon};
  UINotification::ShowNotification(&icon,
                                   XLocalization::Get("The item was bought") + "\n" + XLocalization::Get(item.name),
                                   0.0f, true, nullptr, UINotificationParameters::TopSmall());
}

void ShopUI::BuyItemFailure() { Play(error); }

}  // namespace game
