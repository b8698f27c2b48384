#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// Put on a text label placed in a scene: shows the translation of `Key`
// and shows it again in the new language whenever the language changes.
class XLocalize : public engine::Component {
public:
  std::string Key;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  // Content files set the key after the object is made, so the first frame
  // reads it again.
  void Start() override;
  void LoadKey();

private:
  std::string shownKey_;  // the key last shown, so Start does not look it up twice
};

}  // namespace game
