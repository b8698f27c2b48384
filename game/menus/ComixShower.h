#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Opens the intro comic when its scene starts: the comic waits inactive in
// the scene and decides on its own first frame whether it has been read.
class ComixShower : public engine::Component {
public:
  static ComixShower* Instance() { return instance_.Get(); }

  engine::Ref<engine::GameObject> comix;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override { instance_ = this; }
  void Start() override { ShowComix(); }

  void ShowComix();

private:
  static inline engine::Ref<ComixShower> instance_;
};

}  // namespace game
