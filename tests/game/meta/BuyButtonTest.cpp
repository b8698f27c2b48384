/*
 * Checks that a click on a shop button takes the price, raises the matching counter on the player
 * and repaints the button. The fixture creates one player, and Make adds a button for a given good
 * and price. Money has to be set before Make, because the button picks its look when it is
 * activated.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/meta/shop/ShopBuyKnife.h"
#include "game/progress/CharParameters.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace {

using game::CharParameters;
using game::ShopBuyKnife;

class BuyButton : public progresstest::ProgressTest {
protected:
  BuyButton() {
    params_ = engine::GameObject::Create("Player")->AddComponent<CharParameters>();
    Step();
  }
  // The good, price and sprites are filled in while the object is inactive, since activation reads
  // them. Each call overwrites image_ and button_, so later checks on them concern the newest
  // button.
  ShopBuyKnife* Make(const char* good, int price) {
    engine::GameObject* go = engine::GameObject::Create(std::string("Buy ") + good);
    go->SetActive(false);
    image_ = go->AddComponent<engine::Image>();
    button_ = go->AddComponent<engine::Button>();
    auto* buy = go->AddComponent<ShopBuyKnife>();
    buy->tovarName = good;
    buy->price = price;
    buy->buttonGray.path = "ui/Gray";
    buy->buttonDisable.path = "ui/Disabled";
    go->SetActive(true);
    return buy;
  }
  CharParameters* params_ = nullptr;
  engine::Image* image_ = nullptr;
  engine::Button* button_ = nullptr;
};

TEST_F(BuyButton, AnOwnedWeaponStartsDisabledAndAPoorPlayerSeesGreyAndBuysNothing) {
  params_->inventarKnife = 1;
  params_->SetMoney(500);
  Make("knife", 100);
  EXPECT_EQ(image_->sprite.path, "ui/Disabled");
  EXPECT_FALSE(button_->interactable());

  params_->SetMoney(50);
  ShopBuyKnife* gun = Make("gun", 100);
  EXPECT_EQ(image_->sprite.path, "ui/Gray");
  // Grey does not block the click, so the refusal below comes from Click comparing 50 with the
  // price of 100.
  EXPECT_TRUE(button_->interactable());
  gun->Click();
  EXPECT_EQ(params_->inventarDEgal, 0);
  EXPECT_EQ(params_->Money(), 50);
}

TEST_F(BuyButton, AClickBuysTheGoodItsRowSells) {
  struct Case {
    const char* good;
    // A pointer to a member lets one loop set and read a different counter for each row.
    int CharParameters::*counter;
    int before, after;
    bool disabled;
  };
  // Weapons and armour end up disabled, while ammunition and consumables can be bought again.
  // Armour is filled up to 100 rather than raised by a fixed amount, whereas pistol rounds add up:
  // 5 + 10 = 15.
  const Case cases[] = {
      {"shotgun", &CharParameters::inventarShotgun, 0, 1, true},
      {"ak47", &CharParameters::inventarAk47, 0, 1, true},
      {"rpg", &CharParameters::inventarRPG, 0, 1, true},
      {"ammo_armor", &CharParameters::inventarArmor, 40, 100, true},
      {"ammo_gun_10", &CharParameters::inventarPatronsPistol, 5, 15, false},
      {"ammo_shotgun_10", &CharParameters::inventarPatronsShotgun, 0, 10, false},
      {"ammo_ak47_10", &CharParameters::inventarPatronsVintovka, 0, 10, false},
      {"ammo_rpg_rocket", &CharParameters::inventarPatronsRockets, 2, 3, false},
      {"aid", &CharParameters::inventarAids, 0, 1, false},
      {"energetic", &CharParameters::inventarEnergetics, 1, 2, false},
  };
  for (const Case& c : cases) {
    params_->*c.counter = c.before;
    // Money is refilled each round so that 900 holds for every row.
    params_->SetMoney(1000);
    ShopBuyKnife* buy = Make(c.good, 100);
    buy->Click();
    EXPECT_EQ(params_->*c.counter, c.after) << c.good;
    EXPECT_EQ(params_->Money(), 900) << c.good;
    EXPECT_EQ(!button_->interactable(), c.disabled) << c.good;
  }
}

TEST_F(BuyButton, BuyingWithExactlyThePriceLeavesNothingAndTurnsGrey) {
  params_->SetMoney(100);
  ShopBuyKnife* buy = Make("ammo_gun_10", 100);
  EXPECT_NE(image_->sprite.path, "ui/Gray");
  buy->Click();
  EXPECT_EQ(params_->inventarPatronsPistol, 10);
  EXPECT_EQ(params_->Money(), 0);
  EXPECT_EQ(image_->sprite.path, "ui/Gray");
  buy->Click();
  EXPECT_EQ(params_->inventarPatronsPistol, 10);
}

TEST_F(BuyButton, AGreyButtonStaysGreyAfterThePlayerEarnsGold) {
  params_->SetMoney(10);
  ShopBuyKnife* buy = Make("aid", 100);
  params_->SetMoney(1000);
  // Running the set-up again with 1000 in hand does not bring the normal sprite back.
  buy->InitAll();
  EXPECT_EQ(image_->sprite.path, "ui/Gray");
  // Still sells: grey is only a look.
  buy->Click();
  EXPECT_EQ(params_->inventarAids, 1);
}

TEST_F(BuyButton, TheButtonsClickBuysAndAnUnknownGoodDoesNothing) {
  params_->SetMoney(1000);
  Make("knife", 100);
  // This goes through the listener on the button instead of calling Click directly.
  button_->onClick.Raise();
  EXPECT_EQ(params_->inventarKnife, 1);
  ShopBuyKnife* odd = Make("unicorn", 100);
  odd->Click();
  // Only the knife was paid for: 1000 - 100.
  EXPECT_EQ(params_->Money(), 900);
}

}  // namespace
