#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"

namespace engine {
class AudioSource;
}

namespace game {

// The thrown bottle: it bursts into a fire on whatever it hits first.
class MolotovBottle : public engine::Component {
public:
  engine::TemplateRef fireTemplate;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

private:
  engine::Ref<engine::AudioSource> audio_;
  bool burst_ = false;
};

}  // namespace game
