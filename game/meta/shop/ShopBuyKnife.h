#pragma once

#include <string>

#include "engine/ui/ButtonClickHandler.h"
#include "engine/ui/Sprite.h"

namespace game {

class CharParameters;

// A buy button for one good (a weapon, ammunition, armour, a first-aid kit
// or an energy drink) paid with gold straight into the player's inventory.
// It greys itself out when the player has too little gold and disables
// itself once a weapon is owned or the armour is full.
class ShopBuyKnife : public engine::ButtonClickHandler {
public:
  int price = 100;
  std::string tovarName = "knife";
  engine::Sprite buttonDisable;
  engine::Sprite buttonGray;

  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;

  void InitAll();
  void Click();

protected:
  void OnButtonClick() override { Click(); }

private:
  void Disable();
};

}  // namespace game
