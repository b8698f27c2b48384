/*
 * Keeps a vector of quest item records and gives each new record a slot object made from one
 * template. AddItem writes the count and sprite into the slot, while the other operations look
 * their record up by id through Find, which logs an error and returns null on a miss.
 */
#include "game/jobs/InventoryQuestItems.h"

#include <algorithm>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void InventoryQuestItems::Fields(engine::FieldVisitor& v) { v("goEmpty", goEmpty); }

void InventoryQuestItems::AddItem(int id, const engine::Sprite& item, int count) {
  engine::GameObject* slot = goEmpty.Instantiate(engine::Vector3(0.0f), engine::kIdentityRotation);
  if (slot != nullptr) {
    if (auto* label = slot->GetComponentInChildren<engine::Text>(true)) label->SetText(std::to_string(count));
    if (auto* image = slot->GetComponent<engine::Image>()) image->sprite = item;
  }
  // The record is stored even when no slot could be made. Ids are not checked for duplicates, and
  // Find returns the first match.
  listItems.push_back({id, item, count, slot});
}

InventoryQuestItems::ItemData* InventoryQuestItems::Find(int id) {
  const auto it = std::find_if(listItems.begin(), listItems.end(), [id](const ItemData& d) { return d.id == id; });
  if (it != listItems.end()) return &*it;
  engine::Log::Error("Not Finding item id: " + std::to_string(id));
  return nullptr;
}

void InventoryQuestItems::RemoveItem(int id) {
  ItemData* data = Find(id);
  if (data == nullptr) return;
  if (engine::GameObject* slot = data->goItem.Get()) engine::Destroy(slot);
  // Find points into the vector's own storage, so subtracting data() gives the index, 2 for the
  // third record. Erasing shifts the later records, so data must not be used afterwards.
  listItems.erase(listItems.begin() + (data - listItems.data()));
}

void InventoryQuestItems::ChangeCount(int id, int newCount) {
  if (ItemData* data = Find(id)) data->count = newCount;
}

int InventoryQuestItems::GetCountFromItem(int id) {
  const ItemData* data = Find(id);
  return data != nullptr ? data->count : 0;
}

}  // namespace game
