/*
 * Sorts the entries below its object by the whole numbers their texts show, largest first.
 * Update() counts time towards the next Sort(), which reads the numbers into listData, orders that
 * list and then applies it to the siblings. Because reading comes before moving, a bad text stops
 * the sort with the entries untouched.
 */
#include "game/menus/InventoryView.h"

#include <charconv>
#include <string>
#include <utility>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

bool ParseWholeNumber(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  // from_chars() stops at the first character that does not fit, so "12a" is refused by the test
  // on `stop`; a leading space or plus sign and a number too large for int fail too.
  const auto [stop, error] = std::from_chars(text.data(), end, out);
  return error == std::errc() && stop == end && !text.empty();
}

}  // namespace

void InventoryView::Fields(engine::FieldVisitor& v) {
  v("sorting", sorting);
  v("timeUpdate", timeUpdate);
  v("timeSorting", timeSorting);
}

void InventoryView::Update() {
  if (!sorting) return;
  timeSorting += engine::Time::deltaTime();
  if (timeSorting < timeUpdate) return;
  timeSorting = 0.0f;
  Sort();
}

bool InventoryView::Sort() {
  texts_.clear();
  gameObject().GetComponentsInChildren(texts_);
  listData.clear();
  for (engine::Text* text : texts_) {
    if (&text->gameObject() == &gameObject()) continue;  // a title, not an entry
    Entry entry;
    if (!ParseWholeNumber(text->text(), entry.intValue)) {
      engine::Log::Error("InventoryView on '" + gameObject().Path() + "': '" + text->text() + "' in '" +
                         text->gameObject().Path() + "' is not a whole number");
      listData.clear();
      return false;
    }
    engine::Transform* parent = text->transform().parent();
    entry.transform = parent != nullptr ? &parent->gameObject() : nullptr;
    listData.push_back(std::move(entry));
  }
  // Neighbours swap only when the left one is smaller: equal numbers stay
  // in the order they were read.
  for (std::size_t pass = 0; pass + 1 < listData.size(); ++pass) {
    // A pass moves the smallest number left to the end, so the next one stops a place earlier: 3,
    // 9, 5 becomes 9, 3, 5 and then 9, 5, 3.
    for (std::size_t i = 0; i + 1 < listData.size() - pass; ++i) {
      if (listData[i].intValue < listData[i + 1].intValue) std::swap(listData[i], listData[i + 1]);
    }
  }
  for (std::size_t i = 0; i < listData.size(); ++i) {
    if (engine::GameObject* entry = listData[i].transform.Get())
      entry->transform().SetSiblingIndex(static_cast<int>(i));
  }
  return true;
}

}  // namespace game
