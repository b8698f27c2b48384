#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The pool of health bars over non-player characters. So far it keeps the
// list of characters that asked for a bar; building, placing and fading
// the bars comes with the health bars' own issue.
class Healthbars : public engine::Component {
public:
  struct Data {
    engine::Ref<engine::GameObject> goTarget;
  };

  static Healthbars* instance() { return instance_.Get(); }

  std::vector<Data> listData;

  void Awake() override;
  // Gives `target` a bar; asking twice keeps one entry.
  void SetTarget_NPS(engine::GameObject& target);
  bool HasTarget(const engine::GameObject& target) const;

private:
  static inline engine::Ref<Healthbars> instance_;
};

}  // namespace game
