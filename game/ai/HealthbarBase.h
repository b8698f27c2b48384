#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace game {

class CharLife;

// What both kinds of health bar share: the fill image showing life over
// maximum life, and the fade that lights every image of the bar up after
// a hit and lets it die away `showTime` seconds later.
class HealthbarBase : public engine::Component {
public:
  engine::Ref<engine::Image> healthbar;
  bool inWorld = false;
  float showTime = 2.0f;
  float disappearingTime = 1.0f;
  engine::Ref<CharLife> dObj;
  // Every image below the bar (frame and fill), faded together.
  std::vector<engine::Ref<engine::Image>> healthImages;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  virtual void UpdateHealthBar(float currentHP, float maxHP);

protected:
  void CollectImages();
  void Subscribe();
  void Unsubscribe() { subscription_.Cancel(); }
  void StopFade();
  void SetAlpha(float alpha);
  void FaceCamera();

private:
  engine::Coroutine Fade();

  engine::Subscription subscription_;
  engine::CoroutineHandle fade_;
  bool started_ = false;
};

}  // namespace game
