/*
 * Looks cards up in a lazily loaded list and passes changes on to them. Callers go through
 * Instance(), find a card by id or by its place in the list, and the card writes its progress
 * under its own id. Both ways of adding fragments end in OnAddFragment, raised after the new count
 * is stored, so a handler reads the new values; BuyItem does not raise it.
 */
#include "game/meta/cards/Collection.h"

#include <memory>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {
namespace {

std::unique_ptr<Collection>& Slot() {
  static std::unique_ptr<Collection> collection;
  return collection;
}

bool Finished(const CollectionItem& item) {
  const CollectionItemState state = item.CurrentItemState();
  return state == CollectionItemState::Success || state == CollectionItemState::Open;
}

}  // namespace

void Collection::Fields(engine::FieldVisitor& v) {
  v("CloseSpite", CloseSpite);
  v("items", items);
}

Collection& Collection::Instance() {
  std::unique_ptr<Collection>& slot = Slot();
  if (!slot) {
    // The slot is filled before the record is read, so a failed read still leaves a catalogue and
    // later calls do not repeat it.
    slot = std::make_unique<Collection>();
    engine::Resources::LoadRecord("Collection", *slot);
  }
  return *slot;
}

// The next Instance() reads the record again. References and card pointers taken earlier dangle
// after this.
void Collection::Reload() { Slot().reset(); }

void Collection::AddFragment(std::string_view id, int countFragment) {
  const CollectionItem* item = GetItemByID(id);
  if (item == nullptr) return;
  item->AddProgress(countFragment);
  OnAddFragment.Raise(*item);
}

// One card takes the whole amount: with 4 of 5 found, adding 3 stores 5, and the other 2 do not
// pass to the next card.
void Collection::AddFragmentNextCard(int countFragment) {
  const CollectionItem* item = GetNextItemNoSuccess();
  if (item == nullptr) {
    engine::Log::Warning("[Collection] every card is complete; no card takes the fragments");
    return;
  }
  item->AddProgress(countFragment);
  OnAddFragment.Raise(*item);
}

const CollectionItem* Collection::GetItemByID(std::string_view id) const {
  for (const CollectionItem& item : items) {
    if (item.id == id) return &item;
  }
  engine::Log::Warning("[Collection] Collection item with the given id : [" + std::string(id) + "] not found");
  return nullptr;
}

const CollectionItem* Collection::GetNextItemNoSuccess() const {
  for (const CollectionItem& item : items) {
    if (!Finished(item)) return &item;
  }
  return nullptr;
}

const CollectionItem* Collection::GetNextOnlyBuyItemNoSuccess() const {
  for (const CollectionItem& item : items) {
    if (item.onlyBuy && !Finished(item)) return &item;
  }
  return nullptr;
}

void Collection::BuyItem(std::string_view id) {
  const CollectionItem* item = GetItemByID(id);
  if (item != nullptr && item->onlyBuy) item->BuyItem();
}

int Collection::GetIndexItem(std::string_view id) const {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].id == id) return static_cast<int>(i);
  }
  return 0;
}

// The card before must be Open; Success is not enough. For the card at index 2, items[1] decides.
// Testing for 0 first keeps index - 1 from going below the list.
bool Collection::isAccessOpen(std::string_view id) const {
  const int index = GetIndexItem(id);
  return index == 0 || items[static_cast<std::size_t>(index) - 1].CurrentItemState() == CollectionItemState::Open;
}

}  // namespace game
