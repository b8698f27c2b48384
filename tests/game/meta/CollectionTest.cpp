/*
 * Checks how fragments fill a card, which state the card then reports, and when it may be opened.
 * The fixture holds a small catalogue in memory whose last card is marked onlyBuy. A card's state
 * is saved in the store under its id, so tests can change it through const references. Opening
 * depends on the order of the items, so the positions in the fixture matter.
 */
#include <string>
#include <vector>

#include "game/meta/cards/Collection.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace {

using game::Collection;
using game::CollectionItem;
using State = game::CollectionItemState;

CollectionItem Card(const char* id, int fragments, bool onlyBuy = false) {
  CollectionItem item;
  item.id = id;
  item.countFragments = fragments;
  item.onlyBuy = onlyBuy;
  return item;
}

class CollectionTest : public progresstest::ProgressTest {
protected:
  CollectionTest() { collection_.items = {Card("first", 5), Card("second", 2), Card("third", 3), Card("bought", 4, true)}; }
  const CollectionItem& At(int i) { return collection_.items[static_cast<std::size_t>(i)]; }
  Collection collection_;
};

TEST_F(CollectionTest, FragmentsMoveACardFromCloseThroughProgressToSuccess) {
  const CollectionItem& card = At(0);
  EXPECT_EQ(card.CurrentItemState(), State::Close);
  collection_.AddFragment("first", 3);
  EXPECT_EQ(card.CurrentCount(), 3);
  EXPECT_EQ(card.CurrentItemState(), State::Progress);
  collection_.AddFragment("first", 4);
  EXPECT_EQ(card.CurrentCount(), 5);  // stops at the card's size
  EXPECT_EQ(card.CurrentItemState(), State::Success);
  EXPECT_TRUE(card.HasMaxCount());
  // Success is saved as the number 2, so renumbering the enum would change the meaning of existing
  // saves.
  EXPECT_EQ(Store().GetInt("CollectionItemState_first"), 2);
}

TEST_F(CollectionTest, ANegativeAdditionIsTakenAsItIs) {
  const CollectionItem& card = At(0);
  card.AddProgress(1);
  // 1 - 2 = -1: there is no floor at zero, and the state does not fall back to Close.
  card.AddProgress(-2);
  EXPECT_EQ(card.CurrentCount(), -1);
  EXPECT_EQ(card.CurrentItemState(), State::Progress);
}

TEST_F(CollectionTest, CardsOpenInCollectionOrder) {
  for (int i = 0; i < 3; ++i) At(i).BuyItem();  // all three complete (test shortcut)
  EXPECT_TRUE(collection_.isAccessOpen("first"));
  EXPECT_FALSE(collection_.isAccessOpen("second"));
  // Completing a card is not enough for the next one; it has to be opened.
  At(0).SetCurrentItemState(State::Open);
  EXPECT_TRUE(collection_.isAccessOpen("second"));
  EXPECT_FALSE(collection_.isAccessOpen("third"));  // the second is complete but not open
  EXPECT_TRUE(collection_.isAccessOpen("nobody"));  // an unknown id counts as the first
}

TEST_F(CollectionTest, AnOpenCardStaysOpenWhateverItsCount) {
  const CollectionItem& card = At(1);
  card.SetCurrentItemState(State::Open);
  card.AddProgress(-5);
  EXPECT_EQ(card.CurrentItemState(), State::Open);
}

TEST_F(CollectionTest, OnlyCardsMarkedForBuyingAreSoldWhole) {
  // Collection's BuyItem checks onlyBuy and leaves this card alone. The card's own BuyItem, used
  // as a shortcut in other tests, fills it without that check.
  collection_.BuyItem("first");
  EXPECT_EQ(At(0).CurrentCount(), 0);
  EXPECT_EQ(At(0).CurrentItemState(), State::Close);
  collection_.BuyItem("bought");
  EXPECT_EQ(At(3).CurrentCount(), 4);
  EXPECT_EQ(At(3).CurrentItemState(), State::Success);
  // The only card marked for buying is now complete, so there is none left to offer.
  EXPECT_EQ(collection_.GetNextOnlyBuyItemNoSuccess(), nullptr);
}

TEST_F(CollectionTest, TheNextCardSkipsFinishedOnesAndRaisesTheEvent) {
  std::vector<std::string> raised;
  // Declared after raised, which the handler captures by reference, so the subscription is
  // destroyed first.
  engine::Subscription watch = Collection::OnAddFragment.Subscribe([&](const CollectionItem& c) { raised.push_back(c.id); });
  At(0).BuyItem();
  At(1).BuyItem();
  At(1).SetCurrentItemState(State::Open);
  // The first card is complete and the second open, so both fragments go to the third, which then
  // holds 2 of 3.
  collection_.AddFragmentNextCard(2);
  EXPECT_EQ(At(2).CurrentCount(), 2);
  EXPECT_EQ(raised, std::vector<std::string>{"third"});
}

TEST_F(CollectionTest, FragmentsWithNoCardToTakeThemWarnAndChangeNothing) {
  collection_.AddFragment("nobody", 2);
  EXPECT_TRUE(log_.Contains("[Collection] Collection item with the given id : [nobody] not found"));
  // Filling all four cards leaves nowhere for another fragment to go.
  for (int i = 0; i < 4; ++i) At(i).BuyItem();
  collection_.AddFragmentNextCard(1);
  EXPECT_TRUE(log_.Contains("no card takes the fragments"));
  Collection empty;
  empty.AddFragmentNextCard(1);  // no crash on an empty catalogue
}

TEST_F(CollectionTest, TheShippedCatalogueHasAtLeastTwelveCardsSomeOnlyBought) {
  Collection::Reload();
  const Collection& shipped = Collection::Instance();
  EXPECT_GE(shipped.items.size(), 12u);
  int onlyBuy = 0;
  for (const CollectionItem& item : shipped.items) onlyBuy += item.onlyBuy ? 1 : 0;
  EXPECT_GT(onlyBuy, 0);
  EXPECT_FALSE(shipped.CloseSpite.path.empty());
}

}  // namespace
