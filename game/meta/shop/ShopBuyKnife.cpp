#include "game/meta/shop/ShopBuyKnife.h"

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/progress/CharParameters.h"

namespace game {
namespace {

// A good the button sells: which counter it fills and how. A weapon or the
// armour is one-off (set to its full value once); the rest stack.
struct Good {
  const char* name;
  int CharParameters::*counter;
  int amount;
  bool oneOff;
};

constexpr Good kGoods[] = {
    {"knife", &CharParameters::inventarKnife, 1, true},
    {"gun", &CharParameters::inventarDEgal, 1, true},
    {"shotgun", &CharParameters::inventarShotgun, 1, true},
    {"ak47", &CharParameters::inventarAk47, 1, true},
    {"rpg", &CharParameters::inventarRPG, 1, true},
    {"ammo_armor", &CharParameters::inventarArmor, 100, true},
    {"ammo_gun_10", &CharParameters::inventarPatronsPistol, 10, false},
    {"ammo_shotgun_10", &CharParameters::inventarPatronsShotgun, 10, false},
    {"ammo_ak47_10", &CharParameters::inventarPatronsVintovka, 10, false},
    {"ammo_rpg_rocket", &CharParameters::inventarPatronsRockets, 1, false},
    {"aid", &CharParameters::inventarAids, 1, false},
    {"energetic", &CharParameters::inventarEnergetics, 1, false},
};

const Good* FindGood(const std::string& name) {
  for (const Good& good : kGoods) {
    if (name == good.name) return &good;
  }
  return nullptr;
}

// A weapon is owned at exactly 1; the armour is full at 100 or more.
bool OwnedOrFull(const Good& good, const CharParameters& params) {
  const int value = params.*good.counter;
  return good.amount == 1 ? value == 1 : value >= good.amount;
}

// A weapon sells while not owned at all, the armour while below full.
bool OnSale(const Good& good, const CharParameters& params) {
  const int value = params.*good.counter;
  if (!good.oneOff) return true;
  return good.amount == 1 ? value == 0 : value < good.amount;
}

}  // namespace

void ShopBuyKnife::Fields(engine::FieldVisitor& v) {
  v("price", price);
  v("tovarName", tovarName);
  v("buttonDisable", buttonDisable);
  v("buttonGray", buttonGray);
}

void ShopBuyKnife::OnEnable() {
  ButtonClickHandler::OnEnable();
  InitAll();
}

void ShopBuyKnife::InitAll() {
  const CharParameters* params = CharParameters::inst();
  if (params == nullptr) return;
  // Only the grey look is set here: a button stays grey while it lives.
  if (params->Money() < price) {
    if (auto* image = GetComponent<engine::Image>()) image->sprite = buttonGray;
  }
  const Good* good = FindGood(tovarName);
  if (good != nullptr && good->oneOff && OwnedOrFull(*good, *params)) Disable();
}

void ShopBuyKnife::Click() {
  CharParameters* params = CharParameters::inst();
  const Good* good = FindGood(tovarName);
  if (params == nullptr || good == nullptr || params->Money() < price) return;
  if (!OnSale(*good, *params)) return;
  params->SetMoney(params->Money() - price);
  int& counter = params->*good->counter;
  if (good->oneOff) {
    counter = good->amount;
    Disable();
  } else {
    counter = engine::SaturatingAdd(counter, good->amount);
    InitAll();
  }
}

void ShopBuyKnife::Disable() {
  if (auto* image = GetComponent<engine::Image>()) image->sprite = buttonDisable;
  if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(false);
}

}  // namespace game
