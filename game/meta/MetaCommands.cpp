/*
 * Gives the console access to energy, the shop, cards, character upgrades, achievements, the
 * leaderboard and the meta windows. A handler checks its arguments, finds the live object, acts on
 * it and returns text, usually built from the state after the change. Unknown ids and refused
 * actions leave as a ConsoleError. Argument 0 is the first word after the command's name, so in
 * "shop buy ID" it is the ID. RegisterMetaCommands ties the names to the handlers.
 */
#include "game/meta/MetaCommands.h"

#include <cstdio>
#include <string>

#include "engine/core/Console.h"
#include "game/meta/Energy.h"
#include "game/meta/profile/ParameterUpgrade.h"
#include "game/progress/CharParameters.h"
#include "game/meta/cards/Collection.h"
#include "game/meta/shop/Shop.h"
#include "game/progress/AchievementsManager.h"
#include "game/meta/multiplayer/LeaderboardRows.h"
#include "game/meta/multiplayer/Users.h"
#include "game/meta/hud/MetaScreens.h"

namespace game {
namespace {

std::string EnergyLine(const Energy& energy) {
  return "energy " + std::to_string(energy.count()) + " / " + std::to_string(energy.maxEnergy);
}

// N is an amount to add, not a new total, and may be negative. SetCount clamps the result: at 28
// of 30, `energy 5` prints "energy 30 / 30". Without N the counter is only read.
std::string EnergyCommand(const engine::ConsoleArgs& a) {
  if (a.size() > 1) throw engine::ConsoleError("usage: energy [N]");
  Energy* energy = Energy::Instance();
  if (energy == nullptr) throw engine::ConsoleError("no energy counter in this scene");
  if (a.size() == 1) energy->ChangeEnergy(a.Int(0, "N"));
  return EnergyLine(*energy);
}

std::string BoardCommand(const engine::ConsoleArgs& a) {
  a.Expect(0, "board");
  std::string out;
  for (const Multiplayer::LeaderboardRow& row : Multiplayer::BuildLeaderboardRows(Multiplayer::Users::Instance())) {
    // The break goes before every row but the first, so the text has no trailing newline. With no
    // rows the result is empty.
    if (!out.empty()) out += '\n';
    out += row.nick + " | " + row.levels + " | " + row.score;
  }
  return out;
}

std::string ItemLine(const ShopItem& item) {
  char cost[32];
  // %g drops trailing zeros: a cost of 50 prints as "50" and 2.5 as "2.5". From a million on it
  // switches to exponent form.
  std::snprintf(cost, sizeof cost, "%g", static_cast<double>(item.cost));
  std::string line = item.id + " " + cost + " gold, count " + std::to_string(item.CurrentCount());
  // The limit is printed only when it is above zero, as in "count 2/5".
  if (item.maxCount > 0) line += "/" + std::to_string(item.maxCount);
  if (item.paymentType != ShopItemPaymentType::GOLD) line += " (not sold for gold)";
  return line;
}

std::string ShopList(const engine::ConsoleArgs& a) {
  a.Expect(0, "shop list");
  std::string out;
  for (const ShopItem& item : Shop::Instance().items) out += (out.empty() ? "" : "\n") + ItemLine(item);
  return out.empty() ? std::string("the shop is empty") : out;
}

std::string ShopBuy(const engine::ConsoleArgs& a) {
  a.Expect(1, "shop buy ID");
  Shop& shop = Shop::Instance();
  const ShopItem* item = shop.GetItemByID(a.Word(0, "ID"));
  if (item == nullptr) throw engine::ConsoleError("no shop item '" + a.words[0] + "'");
  // Checked before BuyItem, so items with another payment type never reach the purchase from here.
  if (item->paymentType != ShopItemPaymentType::GOLD) throw engine::ConsoleError(item->id + " is not sold for gold");
  bool failed = false;
  // The failure callback writes to a local by reference, so it has to run before BuyItem returns
  // for the check below to see it.
  shop.BuyItem(*item, {}, [&] { failed = true; });
  if (failed) {
    // The callback carries no reason, so the item is asked afterwards: at its limit, or else short
    // of gold.
    throw engine::ConsoleError(item->HasMaxCount() ? item->id + " is at its limit"
                                                   : "not enough gold for " + item->id);
  }
  return "bought " + ItemLine(*item) + "; gold " + std::to_string(AchievementsManager::CurrentGold());
}

const char* StateName(CollectionItemState state) {
  switch (state) {
    case CollectionItemState::Close: return "closed";
    case CollectionItemState::Progress: return "in progress";
    case CollectionItemState::Success: return "complete";
    case CollectionItemState::Open: return "open";
  }
  // Reached only by a value outside the four enumerators, which then reads as closed.
  return "closed";
}

std::string CardLine(const CollectionItem& card) {
  std::string line = card.id + " " + std::to_string(card.CurrentCount()) + "/" + std::to_string(card.countFragments) +
                     " " + StateName(card.CurrentItemState());
  if (card.onlyBuy) line += " (bought only)";
  return line;
}

std::string Cards(const engine::ConsoleArgs& a) {
  a.Expect(0, "cards");
  std::string out;
  for (const CollectionItem& card : Collection::Instance().items) out += (out.empty() ? "" : "\n") + CardLine(card);
  return out.empty() ? std::string("no cards") : out;
}

std::string CardAdd(const engine::ConsoleArgs& a) {
  a.Expect(2, "card add ID N");
  Collection& collection = Collection::Instance();
  const CollectionItem* card = collection.GetItemByID(a.Word(0, "ID"));
  if (card == nullptr) throw engine::ConsoleError("no card '" + a.words[0] + "'");
  collection.AddFragment(card->id, a.Int(1, "N"));
  // The card is asked again after the add, so the line shows the new count and state.
  return CardLine(*card);
}

// `upgrade PARAM` and `refund PARAM` press the character screen's buttons.
engine::Console::Handler EditCommand(const char* verb, int count) {
  // The lambda keeps the verb as a bare pointer, so it must outlive the registered command, as the
  // string literals passed in do. The sign of count picks the direction: 1 spends a point, -1
  // takes one back.
  return [verb, count](const engine::ConsoleArgs& a) -> std::string {
    a.Expect(1, std::string(verb) + " PARAM");
    const std::optional<UpgradableParameter> parameter = ParameterByName(a.Word(0, "PARAM"));
    // A wrong name is reported before the player is looked for, so the list of names appears even
    // in a scene without one.
    if (!parameter) throw engine::ConsoleError("PARAM is one of health, speed, stamina, strength");
    CharParameters* params = CharParameters::inst();
    if (params == nullptr) throw engine::ConsoleError("no player in this scene");
    if (!ParameterUpgrade::Apply(*params, *parameter, count)) {
      throw engine::ConsoleError(count > 0 ? "no upgrade points left" : "no points spent since the screen opened");
    }
    char line[96];
    std::snprintf(line, sizeof line, "%s %.1f, points %d", a.words[0].c_str(),
                  static_cast<double>(ParameterValue(*params, *parameter)), params->expirencePoints);
    return line;
  };
}

std::string AchClaim(const engine::ConsoleArgs& a) {
  a.Expect(1, "ach claim ID");
  // Must come before the lookup, which works on the loaded achievements.
  AchievementsManager::EnsureLoaded();
  Achievement* ach = AchievementsManager::GetAchievementByID(a.Word(0, "ID"));
  if (ach == nullptr) throw engine::ConsoleError("no achievement '" + a.words[0] + "'");
  // Read before claiming, as both the success message and the choice of error below use it.
  const int gold = ach->RewardedGold();
  if (!ach->ClaimReward()) {
    // The order matters: locked is tested first, then a reward of zero or less, and what remains
    // is taken as claimed earlier.
    throw engine::ConsoleError(!ach->Unlocked() ? ach->id + " is not unlocked"
                               : gold <= 0      ? ach->id + " has no gold to claim"
                                                : ach->id + " was already claimed");
  }
  return "claimed " + std::to_string(gold) + " gold for " + ach->id + "; gold " +
         std::to_string(AchievementsManager::CurrentGold());
}

std::string WindowOpen(const engine::ConsoleArgs& a) {
  a.Expect(1, std::string("window open ") + kMetaScreenNames);
  if (!OpenMetaScreen(a.Word(0, "NAME"))) {
    throw engine::ConsoleError("cannot open '" + a.words[0] + "' (one of " + kMetaScreenNames + ")");
  }
  return "opened " + a.words[0];
}

}  // namespace

void RegisterMetaCommands() {
  engine::Console::Register("ach claim", "ID", AchClaim);
  engine::Console::Register("window open", "NAME", WindowOpen);
  // Both commands share one handler factory and differ only in the verb shown and the sign of the
  // step.
  engine::Console::Register("upgrade", "PARAM", EditCommand("upgrade", 1));
  engine::Console::Register("refund", "PARAM", EditCommand("refund", -1));
  engine::Console::Register("cards", "", Cards);
  engine::Console::Register("card add", "ID N", CardAdd);
  engine::Console::Register("shop list", "", ShopList);
  engine::Console::Register("shop buy", "ID", ShopBuy);
  engine::Console::Register("energy", "[N]", EnergyCommand);
  engine::Console::Register("board", "", BoardCommand);
}

}  // namespace game
