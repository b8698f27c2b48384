#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"

namespace game {

class HealthbarA;

// The pool of health bars over non-player characters: each bar floats at
// `delta` above its character, is hidden when the character goes or is
// deactivated, and is handed to the next character that asks. The pool
// only grows.
class Healthbars : public engine::Component {
public:
  struct Data {
    engine::Ref<engine::GameObject> goTarget;
    engine::Ref<engine::GameObject> goHealthBar;
  };

  static Healthbars* instance() { return instance_.Get(); }

  engine::TemplateRef barTemplate;
  engine::Vector3 delta{0.0f, 2.2f, 0.0f};
  std::vector<Data> listData;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  // Gives `target` a bar; asking twice keeps one.
  void SetTarget_NPS(engine::GameObject& target);
  bool HasTarget(const engine::GameObject& target) const;
  // The bar shown over `target`, if any.
  HealthbarA* BarOf(const engine::GameObject& target) const;

private:
  void Show(Data& entry, engine::GameObject& target);
  engine::GameObject* MakeBar();

  bool warnedNoTemplate_ = false;
  engine::Subscription characterEnabled_;
  static inline engine::Ref<Healthbars> instance_;
};

}  // namespace game
