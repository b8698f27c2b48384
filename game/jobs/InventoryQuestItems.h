#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"
#include "engine/ui/Sprite.h"

namespace game {

// A small panel of quest items with their counts, one slot each.
class InventoryQuestItems : public engine::Component {
public:
  struct ItemData {
    int id = 0;
    engine::Sprite item;
    int count = 0;
    engine::Ref<engine::GameObject> goItem;
  };

  engine::TemplateRef goEmpty;
  std::vector<ItemData> listItems;

  void Fields(engine::FieldVisitor& v) override;

  void AddItem(int id, const engine::Sprite& item, int count);
  void RemoveItem(int id);
  // The record only: the slot keeps showing the count it was made with.
  void ChangeCount(int id, int newCount);
  // 0, with an error line, for an id not held.
  int GetCountFromItem(int id);

private:
  ItemData* Find(int id);
};

}  // namespace game
