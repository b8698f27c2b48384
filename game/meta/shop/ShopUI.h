#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace game {

struct ShopItem;

// The shop window: the gold, one button per listed good of the catalogue
// (rebuilt on every opening and after every purchase) and the supplies
// panel of stand-alone buy buttons. Destroyed when it closes.
class ShopUI : public engine::Component {
public:
  static constexpr const char* kTemplate = "templates/ui/ShopUI";

  engine::Ref<engine::GameObject> itemsContainer;
  engine::Ref<engine::Text> currentGold;
  engine::TemplateRef itemTemplate;
  engine::AudioClipRef success;
  engine::AudioClipRef error;
  engine::Ref<engine::Button> closeButton;

  static ShopUI* Instance() { return instance_.Get(); }
  // Nothing while the shop is switched off; null then, or when the
  // template is missing (logged).
  static ShopUI* Show();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void Close();

  void UpdateShopUI();
  void BuyItem(const ShopItem& item);
  // Whether the catalogue lists goods paid this way.
  static bool CheckUseItem(const ShopItem& item);
  void BuyItemComplete(const ShopItem& item);
  void BuyItemFailure();

private:
  static inline engine::Ref<ShopUI> instance_;
  engine::Ref<engine::Canvas> canvas_;
  engine::Subscription closeClick_;
  // A gold pack's purchase completes when the host confirms it.
  engine::Subscription goldPackBought_;
};

}  // namespace game
