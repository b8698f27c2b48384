/*
 * Draws one card from its stored count and state and turns clicks into state changes, alerts or a
 * visit to the shop. Setup must run before the tile means anything: it copies the card in and
 * calls ChangeState, which does the drawing. ClickCard picks its answer by state, and OpenCard
 * stores the new state and redraws. The tile keeps no progress of its own, so a change made
 * elsewhere appears at the next Setup or ChangeState.
 */
#include "game/meta/cards/CollectionItemButton.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/locale/XLocalization.h"
#include "game/meta/cards/Collection.h"
#include "game/meta/shop/Shop.h"
#include "game/meta/shop/ShopUI.h"
#include "game/ui/AlertWindow.h"

namespace game {
namespace {

void Show(engine::Component* c, bool on) {
  if (c != nullptr) c->gameObject().SetActive(on);
}

}  // namespace

void CollectionItemButton::Fields(engine::FieldVisitor& v) {
  v("card", card);
  v("cross", cross);
  v("slider", slider);
  v("openItem", openItem);
  v("cardButton", cardButton);
  v("shopButton", shopButton);
}

void CollectionItemButton::Awake() {
  // The handlers capture a bare this, so the subscriptions are kept in members that live as long
  // as the tile.
  if (engine::Button* b = cardButton.Get()) cardClick_ = b->onClick.Subscribe([this] { ClickCard(); });
  if (engine::Button* b = openItem.Get()) openClick_ = b->onClick.Subscribe([this] { OpenCard(); });
  if (engine::Button* b = shopButton.Get()) shopClick_ = b->onClick.Subscribe([this] { ShowShop(); });
}

void CollectionItemButton::Setup(const CollectionItem& shown) {
  // A copy is enough, because its id leads to the same stored progress; the tile also keeps
  // working if the catalogue is reloaded.
  item = shown;
  if (engine::Image* picture = card.Get()) picture->sprite = item.openSprite;
  if (engine::Slider* bar = slider.Get()) bar->SetValueWithoutNotify(0.0f);
  gameObject().SetActive(true);
  // Derives the state from the count again before drawing, so a card whose fragment total has
  // changed in the catalogue shows the right state.
  item.CalculateState();
  ChangeState();
}

void CollectionItemButton::ChangeState() {
  engine::Slider* bar = slider.Get();
  engine::Text* barText = bar ? bar->GetComponentInChildren<engine::Text>(true) : nullptr;
  const int count = item.CurrentCount();
  // A total of 0 would divide by zero. The casts keep the fraction: 3 of 5 gives 0.6, where
  // integer division would give 0.
  if (bar != nullptr && item.countFragments > 0) {
    bar->SetValueWithoutNotify(static_cast<float>(count) / static_cast<float>(item.countFragments));
  }
  const std::string fraction = std::to_string(count) + "/" + std::to_string(item.countFragments);
  engine::Image* picture = card.Get();
  const engine::Sprite& back = Collection::Instance().CloseSpite;
  switch (item.CurrentItemState()) {
    case CollectionItemState::Close:
    case CollectionItemState::Progress: {
      // Both states show the closed back; the bar appears once the count has left 0.
      const bool progress = item.CurrentItemState() == CollectionItemState::Progress;
      if (picture != nullptr) picture->sprite = back;
      Show(bar, progress);
      if (barText != nullptr) barText->SetText(fraction);
      Show(openItem.Get(), false);
      break;
    }
    case CollectionItemState::Success:
      if (picture != nullptr) picture->sprite = back;
      Show(bar, true);
      if (barText != nullptr) barText->SetText(XLocalization::Get("open"));
      Show(cross.Get(), false);
      Show(openItem.Get(), true);
      break;
    case CollectionItemState::Open:
      if (picture != nullptr) picture->sprite = item.openSprite;
      Show(bar, false);
      Show(cross.Get(), false);
      break;
  }
  // Cards that are only sold whole offer the way to the shop until bought.
  const CollectionItemState state = item.CurrentItemState();
  // Buying moves the card to Success, so the next redraw hides this button.
  Show(shopButton.Get(), item.onlyBuy && Shop::Instance().useShop &&
                             (state == CollectionItemState::Close || state == CollectionItemState::Progress));
}

void CollectionItemButton::ClickCard() {
  switch (item.CurrentItemState()) {
    case CollectionItemState::Success:
      // A complete card still waits its turn: while the card before it is not Open, the click
      // gives an alert and leaves the state as it is.
      if (Collection::Instance().isAccessOpen(item.id)) {
        OpenCard();
      } else {
        AlertWindow::Show(XLocalization::Get("open_all_previous_card"));
      }
      break;
    case CollectionItemState::Progress:
      AlertWindow::Show(XLocalization::Get("left_to_find") + " " +
                        std::to_string(item.countFragments - item.CurrentCount()));
      break;
    case CollectionItemState::Close:
      AlertWindow::Show(XLocalization::Get("search_all_fragments"));
      break;
    case CollectionItemState::Open:
      break;
  }
}

// Writes the state without checking the count or the order. CalculateState leaves an Open card
// alone, so later fragments cannot close it again.
void CollectionItemButton::OpenCard() {
  item.SetCurrentItemState(CollectionItemState::Open);
  ChangeState();
}

void CollectionItemButton::ShowShop() { ShopUI::Show(); }

}  // namespace game
