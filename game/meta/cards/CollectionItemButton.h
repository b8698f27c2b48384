#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/meta/cards/CollectionItem.h"

namespace game {

// One card's tile in the collection window: the picture (the closed back
// until the card is opened), the fragment bar with its "found/needed"
// text, the overlay mark and the button that opens a complete card.
class CollectionItemButton : public engine::Component {
public:
  CollectionItem item;
  engine::Ref<engine::Image> card;
  engine::Ref<engine::Image> cross;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Button> openItem;
  // The tile's own controls: a tap on the picture, and the way to the shop.
  engine::Ref<engine::Button> cardButton;
  engine::Ref<engine::Button> shopButton;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

  void Setup(const CollectionItem& shown);
  // Brings the tile in line with the card's stored count and state.
  void ChangeState();
  // Opens a complete card whose turn it is; otherwise an alert says what
  // is missing.
  void ClickCard();
  void OpenCard();
  void ShowShop();

private:
  engine::Subscription cardClick_, openClick_, shopClick_;
};

}  // namespace game
