#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Sprite.h"
#include "game/meta/cards/CollectionItem.h"

namespace game {

// The card catalogue, read once per run from the "Collection" record and
// never written back: all progress lives in the store. The list order is
// the order in which cards must be opened.
class Collection {
public:
  engine::Sprite CloseSpite;
  std::vector<CollectionItem> items;

  // Raised after fragments were added to a card.
  static inline engine::Event<const CollectionItem&> OnAddFragment;

  void Fields(engine::FieldVisitor& v);

  // A missing record is an empty catalogue.
  static Collection& Instance();
  static void Reload();

  // Both warn and change nothing when no card can take the fragments.
  void AddFragment(std::string_view id, int countFragment);
  void AddFragmentNextCard(int countFragment);
  // Null, with a warning, for an unknown id.
  const CollectionItem* GetItemByID(std::string_view id) const;
  const CollectionItem* GetNextItemNoSuccess() const;
  const CollectionItem* GetNextOnlyBuyItemNoSuccess() const;
  // Completes an only-bought card; other cards are not sold whole.
  void BuyItem(std::string_view id);

  // The list index of the card, or 0 for an id no card has.
  int GetIndexItem(std::string_view id) const;
  // The first card is always open to opening; any other once the card
  // before it is open.
  bool isAccessOpen(std::string_view id) const;
};

}  // namespace game
