/*
 * Checks the two kinds of label that report ammunition: one for the magazine of the weapon in
 * hand, one for a named counter in the player's stock. Each test changes game state, lets time
 * pass and reads the label's text, so the labels are seen to follow the state without being told
 * of a change.
 */
#include "engine/ui/Text.h"
#include "game/combat/CurKnifeCount.h"
#include "game/combat/PatronsText.h"
#include "tests/game/combat/CombatTestSupport.h"

namespace {

using combattest::CombatTest;
using game::WeaponID;

class Readouts : public CombatTest {
protected:
  engine::Text* MakeLabel(const std::string& name) {
    auto* text = engine::GameObject::Create(name)->AddComponent<engine::Text>();
    // A starting text that neither readout would produce, so a label left alone can be told from
    // one that shows 0.
    text->SetText("unchanged");
    return text;
  }
};

TEST_F(Readouts, MagazineLabelShowsTheHeldWeaponAndHidesForBareHands) {
  // The label finds the controller on the player parameters' object.
  game::ThirdPersonCharacter* tpc = MakeHolder("Player", {0, 0, 0});
  game::CharParameters* params = tpc->gameObject().AddComponent<game::CharParameters>();
  params->inventarDEgal = 1;
  params->inventarPatronsPistol = 30;
  engine::Text* label = MakeLabel("Magazine");
  label->gameObject().AddComponent<game::PatronsText>();
  Step();
  EXPECT_FALSE(label->enabled());  // bare hands
  tpc->NextWeapon();
  tpc->currentWeapon->weaponAmmo = 7;
  StepSeconds(0.6);
  EXPECT_TRUE(label->enabled());
  EXPECT_EQ(label->text(), "7/12");
  tpc->currentWeapon->weaponAmmo = 0;
  // Raised by hand, this makes the holder refill without a shot. The label still reads 0 after 0.6
  // s and 12 after 1.6 s, with 30 rounds in stock to draw on.
  tpc->currentWeapon->OnReloading.Raise();
  StepSeconds(0.6);
  EXPECT_EQ(label->text(), "0/12");  // during the refill
  StepSeconds(1.0);
  EXPECT_EQ(label->text(), "12/12");
}

TEST_F(Readouts, StockLabelShowsItsCounterAndKeepsTextForUnknownNames) {
  game::CharParameters* params = MakePlayerParams();
  params->inventarGrenades = 4;
  params->inventarPatronsVintovka = 90;
  struct Case {
    const char* type;
    const char* shown;
  };
  const Case cases[] = {{"grenades", "4"}, {"ak47", "90"}, {"knife", "0"}, {"bazooka", "unchanged"}};
  std::vector<engine::Text*> labels;
  for (const Case& c : cases) {
    engine::Text* label = MakeLabel(c.type);
    label->gameObject().AddComponent<game::CurKnifeCount>()->type = c.type;
    labels.push_back(label);
  }
  Step();
  for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i]->text(), cases[i].shown) << cases[i].type;
  params->inventarGrenades = 3;
  Step();
  EXPECT_EQ(labels[0]->text(), "3");
}

}  // namespace
