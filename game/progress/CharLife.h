#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"
#include "game/combat/IFire.h"
#include "game/progress/ILifeParams.h"

namespace game {

class GameMenu;
class ThirdPersonCharacter;

// The life of every humanoid character, and the one way damage enters it.
// A hit knocks the character down or makes it flinch and wakes a hostile
// brain into fighting; at 0 the player's game ends (with a revive offer)
// and anyone else falls apart into a ragdoll that is gone 10 s later.
class CharLife : public engine::Component, public ILifeParams, public IFire {
public:
  float lifes = 10.0f;
  // Dropped where the character dies.
  engine::TemplateRef money;
  float maxFireResistance = 50.0f;
  float fireResistance = 0.0f;
  // Raised after every hit with (lifes, MaxLife()).
  engine::Event<float, float> OnHealthChanged;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnEnable() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  float MaxLife() const { return maxLife_; }
  void SetLifes(float value) override { lifes = value; }

  // Takes `v` life away (no reduction of any kind). With the chance
  // `knockDownProbability` the blow knocks the character down, otherwise
  // it flinches. Ignored once the character has no controller (dismantled
  // after death, or no humanoid at all).
  virtual void SetDamage(float v, float knockDownProbability);

  // ---- fire: the resistance soaks whole hits, then fire hurts ------------
  float MaxFireResistance() const override { return maxFireResistance; }
  float FireResistance() const override { return fireResistance; }
  void SetFireResistance(float value) override { fireResistance = value; }
  void DealFireDamage(float damage) override;
  void RenewFireResistance() override { fireResistance = maxFireResistance; }

  // The player is the character with enabled controls.
  bool IsPlayer() const;

private:
  void Die(ThirdPersonCharacter& tpc);
  void EndPlayersGame();
  void Dismantle(ThirdPersonCharacter& tpc);
  void Revive();

  // The value every change of life is reported against.
  float maxLife_ = 100.0f;
  engine::Subscription revive_;
  engine::Ref<GameMenu> reviveMenu_;
};

}  // namespace game
