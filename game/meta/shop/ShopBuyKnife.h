#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Sprite.h"

namespace game {

class CharParameters;

// A buy button for one good (a weapon, ammunition, armour, a first-aid kit
// or an energy drink) paid with gold straight into the player's inventory.
// It greys itself out when the player has too little gold and disables
// itself once a weapon is owned or the armour is full.
class ShopBuyKnife : public engine::Component {
public:
  int price = 100;
  std::string tovarName = "knife";
  engine::Sprite buttonDisable;
  engine::Sprite buttonGray;

  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  void InitAll();
  void Click();

private:
  void Disable();

  engine::Subscription click_;
};

}  // namespace game
