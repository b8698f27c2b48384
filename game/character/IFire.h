#pragma once

namespace game {

// Something a burning area can harm. Fire eats the resistance first and the
// health after; a body whose resistance reaches exactly 0 catches fire itself.
class IFire {
public:
  virtual ~IFire() = default;

  virtual float MaxFireResistance() const = 0;
  virtual float FireResistance() const = 0;
  virtual void SetFireResistance(float value) = 0;
  virtual void DealFireDamage(float damage) = 0;
  virtual void RenewFireResistance() = 0;
};

}  // namespace game
