/*
 * Keeps a card's count and state as two integers in the key-value store, under keys ending in the
 * card's id. The setters are const because they change the store and not the object, so copies
 * with the same id share progress. AddProgress and BuyItem write the count first, then let
 * CalculateState derive the state from it.
 */
#include "game/meta/cards/CollectionItem.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/platform/KeyValueStore.h"

namespace game {
namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }

}  // namespace

void CollectionItem::Fields(engine::FieldVisitor& v) {
  v("id", id);
  v("name", name);
  v("description", description);
  v("onlyBuy", onlyBuy);
  v("countFragments", countFragments);
  v("openSprite", openSprite);
}

int CollectionItem::CurrentCount() const { return Store().GetInt("CollectionItemCount_" + id, 0); }
void CollectionItem::SetCurrentCount(int count) const { Store().SetInt("CollectionItemCount_" + id, count); }

CollectionItemState CollectionItem::CurrentItemState() const {
  const int stored = Store().GetInt("CollectionItemState_" + id, 0);
  // A stored number outside 0 to 3 reads as Close, so the cast yields a named state.
  return stored >= 0 && stored <= 3 ? static_cast<CollectionItemState>(stored) : CollectionItemState::Close;
}

void CollectionItem::SetCurrentItemState(CollectionItemState state) const {
  Store().SetInt("CollectionItemState_" + id, static_cast<int>(state));
}

void CollectionItem::AddProgress(int count) const {
  int next = engine::SaturatingAdd(CurrentCount(), count);
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  if (count > 0) next = std::clamp(next, 0, std::max(countFragments, 0));
  SetCurrentCount(next);
  CalculateState();
}

// An unopened card lands on Success, not Open, so the player still has to open it.
void CollectionItem::BuyItem() const {
  SetCurrentCount(countFragments);
  CalculateState();
}

// With countFragments 5, a count of 0 gives Close, 3 gives Progress and 5 gives Success. A lowered
// count can take a card back from Success.
void CollectionItem::CalculateState() const {
  if (CurrentItemState() == CollectionItemState::Open) return;
  const int count = CurrentCount();
  if (count < countFragments) {
    SetCurrentItemState(count == 0 ? CollectionItemState::Close : CollectionItemState::Progress);
  } else {
    SetCurrentItemState(CollectionItemState::Success);
  }
}

}  // namespace game
