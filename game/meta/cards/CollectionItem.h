#pragma once

#include <string>

#include "engine/ui/Sprite.h"

namespace engine {
class FieldVisitor;
}

namespace game {

enum class CollectionItemState { Close = 0, Progress = 1, Success = 2, Open = 3 };

// One picture card of the collection, made of fragments. Its count and
// state live in the store, read and written on every access, so every
// screen showing the card agrees.
struct CollectionItem {
  std::string id;
  std::string name;
  std::string description;
  bool onlyBuy = false;
  int countFragments = 1;
  engine::Sprite openSprite;

  void Fields(engine::FieldVisitor& v);

  int CurrentCount() const;
  void SetCurrentCount(int count) const;
  CollectionItemState CurrentItemState() const;
  void SetCurrentItemState(CollectionItemState state) const;
  bool HasMaxCount() const { return countFragments > 0 && CurrentCount() >= countFragments; }

  // Adds `countFragments` fragments: a positive addition stops at the
  // card's size, a negative one is taken as it is.
  void AddProgress(int count) const;
  // The whole card at once.
  void BuyItem() const;
  // Close, Progress or Success from the count; an opened card stays open.
  void CalculateState() const;
};

}  // namespace game
