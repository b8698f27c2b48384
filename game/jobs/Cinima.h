#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Collider;
}  // namespace engine

namespace game {

// The offer to watch a film, opened by a cinema's trigger: yes shows the
// film (OnViewCinima) and closes the offer, exit only closes it.
class UICinimaMessage : public engine::Component {
public:
  engine::Event<> OnViewCinima;
  engine::Ref<engine::Button> yesButton;
  engine::Ref<engine::Button> exitButton;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnClickExit();
  void OnClickYes();

private:
  engine::Subscription yesClick_;
  engine::Subscription exitClick_;
};

// A cinema's entrance: the player walking in is offered a film, at most
// once per `limitTime` seconds and never twice at a time.
class CinimaTrigger : public engine::Component {
public:
  static constexpr const char* goNameMessage = "UICinemaMessage";
  static constexpr const char* kMessageFolder = "templates/jobs/";

  engine::Event<> OnShowCinima;
  float limitTime = 60.0f;
  float lastTime = 0.0f;
  engine::Ref<UICinimaMessage> m_UICinimaMessage;
  static inline std::vector<engine::Ref<CinimaTrigger>> listCinimas;

  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnShowCinimaFromMessage() { OnShowCinima.Raise(); }

private:
  engine::Subscription viewed_;
};

// See a film: the quest succeeds when the player watches one at any cinema.
class CinimaJob : public engine::Component {
public:
  void OnEnable() override;
  void OnDisable() override;
  void OnShowCinim();

private:
  std::vector<engine::Subscription> shows_;
};

}  // namespace game
