#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// A list whose entries show numbers (scores, counts) and that keeps the
// largest on top: every `timeUpdate` seconds it reads the numbers of the
// texts below it and reorders their entries. Entries with equal numbers
// keep their order, so the list does not flicker.
class InventoryView : public engine::Component {
public:
  struct Entry {
    int intValue = 0;
    // The entry's object: the parent of the text that shows its number.
    engine::Ref<engine::GameObject> transform;
  };

  bool sorting = false;
  float timeUpdate = 0.1f;
  float timeSorting = 0.0f;
  std::vector<Entry> listData;

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  // Reads and reorders now. False, leaving the order as it was, when a
  // text is not a whole number.
  bool Sort();

private:
  // Kept between sorts so that a running list does not allocate.
  std::vector<engine::Text*> texts_;
};

}  // namespace game
