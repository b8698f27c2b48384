#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class CharParameters;

// A stock read-out: one counter of the player's parameters, named by `type`.
class CurKnifeCount : public engine::Component {
public:
  std::string type = "knife";

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // The counter a `type` names; null for a name that is none of them.
  static const int* Counter(const CharParameters& params, const std::string& type);

private:
  engine::Ref<engine::Text> text_;
};

}  // namespace game
