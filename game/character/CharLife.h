#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TemplateRef.h"
#include "game/character/IFire.h"
#include "game/progress/ILifeParams.h"

namespace game {

class ThirdPersonCharacter;

// The life of every humanoid character, and the one way damage enters it.
// A hit knocks the character down or makes it flinch; at 0 the player's
// game ends (with a revive offer) and anyone else falls apart into a
// ragdoll that is gone 10 s later. What sits above the character (brains,
// health bars, menus) learns of it through the events below.
class CharLife : public engine::Component, public ILifeParams, public IFire {
public:
  float lifes = 10.0f;
  // Dropped where the character dies.
  engine::TemplateRef money;
  float maxFireResistance = 50.0f;
  float fireResistance = 0.0f;
  // Raised after every hit with (lifes, MaxLife()).
  engine::Event<float, float> OnHealthChanged;
  // Raised as a hit lands, before death is decided, so that a brain wakes
  // into fighting whatever the outcome.
  engine::Event<> OnHit;
  // Raised once when a character other than the player dies, while it is
  // being dismantled (its controller is already gone).
  engine::Event<> OnDied;
  // Raised for every hit that finds the player dead: whoever ends the game
  // takes the first and ignores the repeats.
  static inline engine::Event<CharLife&> OnPlayerDied;
  // Raised when a character other than the player comes to life.
  static inline engine::Event<CharLife&> OnCharacterEnabled;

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
  // Back to full life after a granted revive.
  void Revive();

private:
  void Die(ThirdPersonCharacter& tpc);
  void Dismantle(ThirdPersonCharacter& tpc);

  // The value every change of life is reported against.
  float maxLife_ = 100.0f;
};

}  // namespace game
