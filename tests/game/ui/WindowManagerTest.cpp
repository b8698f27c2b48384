/*
 * Drives UIManager's registry of open canvases and checks the sorting orders it hands out and
 * which window counts as top. SetToFront puts a canvas last and numbers the registry from 0, so
 * the highest number is the top window. Remove takes effect in two steps: the closing window stays
 * top for the rest of its frame, and the next one takes over after a Step. The last test covers
 * BaseWindow, which raises itself without entering the registry.
 */
#include <gtest/gtest.h>

#include "engine/core/Coroutine.h"
#include "game/ui/BaseWindow.h"
#include "tests/game/ui/WindowsFixture.h"

namespace {

using game::UIManager;
using windowstest::WindowsTest;

TEST_F(WindowsTest, BringingAnOlderWindowToTheFrontRenumbersTheOthersBelowIt) {
  engine::Canvas* a = Window("A");
  engine::Canvas* b = Window("B");
  engine::Canvas* c = Window("C");
  for (engine::Canvas* w : {a, b, c}) UIManager::SetToFront(*w);
  EXPECT_EQ(a->sortingOrder, 0);
  EXPECT_EQ(b->sortingOrder, 1);
  EXPECT_EQ(c->sortingOrder, 2);
  EXPECT_EQ(UIManager::TopCanvas(), c);

  // Moves A from first to last: the order A, B, C becomes B, C, A, and the numbers 0, 1, 2 are
  // dealt out again along it.
  UIManager::SetToFront(*a);
  EXPECT_EQ(b->sortingOrder, 0);
  EXPECT_EQ(c->sortingOrder, 1);
  EXPECT_EQ(a->sortingOrder, 2);
  EXPECT_TRUE(UIManager::isTopWindow(*a));
  EXPECT_FALSE(UIManager::isTopWindow(*c));

  // Repeating the call for the window already in front must neither add a second entry nor leave a
  // gap in the numbers.
  UIManager::SetToFront(*a);
  EXPECT_EQ(Orders(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(UIManager::TopCanvas(), a);
}

TEST_F(WindowsTest, DestroyedWindowsArePurgedAndNeverNumbered) {
  engine::Canvas* a = Window("A");
  engine::Canvas* b = Window("B");
  UIManager::SetToFront(*a);
  UIManager::SetToFront(*b);
  engine::Destroy(&a->gameObject());
  Step();  // a scene change leaves such entries behind
  // The entry of the destroyed window is still counted here; it goes only when the registry is
  // sorted.
  EXPECT_EQ(UIManager::Canvases().size(), 2u);
  UIManager::SortCanvases();
  engine::Canvas* c = Window("C");
  UIManager::SetToFront(*c);
  // Orders reports -1 for a dead entry, so 0 and 1 also prove that nothing is left of A.
  EXPECT_EQ(Orders(), (std::vector<int>{0, 1}));
  EXPECT_EQ(UIManager::TopCanvas(), c);
}

TEST_F(WindowsTest, TheClosingWindowKeepsTheBackKeyUntilTheEndOfItsFrame) {
  // The lower window updates after the top one, so it sees the closed
  // window's frame: it must not take the same key press as its own.
  engine::Canvas* top = Window("Top", true);
  engine::Canvas* lower = Window("Lower", true);
  // Registered in the opposite order to their creation, so the window that updates first is also
  // the top one.
  UIManager::SetToFront(*lower);
  UIManager::SetToFront(*top);
  PressBack();
  Step();
  EXPECT_EQ(closed_, std::vector<std::string>{"Top"});
  EXPECT_EQ(UIManager::TopCanvas(), lower) << "settled at the end of the frame";
  Step();  // the key goes up
  PressBack();
  Step();
  EXPECT_EQ(closed_, (std::vector<std::string>{"Top", "Lower"}));
}

TEST_F(WindowsTest, DuringTheClosingFrameNoOtherWindowIsOnTop) {
  engine::Canvas* lower = Window("Lower");
  engine::Canvas* top = Window("Top");
  UIManager::SetToFront(*lower);
  UIManager::SetToFront(*top);
  // The canvas is removed but not destroyed, so the same pointer can still be asked about during
  // this frame.
  UIManager::Remove(*top);
  EXPECT_TRUE(UIManager::isTopWindow(*top));
  EXPECT_FALSE(UIManager::isTopWindow(*lower));
  Step();
  EXPECT_TRUE(UIManager::isTopWindow(*lower));
}

TEST_F(WindowsTest, ClosingTheOnlyWindowLeavesNoWindowOnTop) {
  engine::Canvas* only = Window("Only", true);
  UIManager::SetToFront(*only);
  PressBack();
  Step();
  EXPECT_EQ(closed_, std::vector<std::string>{"Only"});
  EXPECT_EQ(UIManager::TopCanvas(), nullptr);
  EXPECT_TRUE(UIManager::Canvases().empty());
}

TEST_F(WindowsTest, RemovingAnUnregisteredWindowOnlyRenumbers) {
  engine::Canvas* a = Window("A");
  engine::Canvas* stray = Window("Stray");
  UIManager::SetToFront(*a);
  // A number that renumbering would never give a single window, so the return to 0 shows that
  // Remove renumbers even when its argument is not registered.
  a->sortingOrder = 7;
  UIManager::Remove(*stray);
  EXPECT_EQ(a->sortingOrder, 0);
  Step();
  EXPECT_EQ(UIManager::TopCanvas(), a);
}

TEST_F(WindowsTest, AWindowOpenedWithoutAManagerStillSettles) {
  // The fixture's own manager is taken away first, so the frame below must settle without it.
  engine::Destroy(&manager_->gameObject());
  Step();
  engine::Canvas* a = Window("A");
  UIManager::SetToFront(*a);
  UIManager::Remove(*a);
  Step();
  EXPECT_EQ(UIManager::TopCanvas(), nullptr);
}

TEST_F(WindowsTest, ABaseWindowRisesAboveTheHighestCanvasEvenItsOwn) {
  engine::Canvas* other = Window("Other");
  other->sortingOrder = 5;
  engine::GameObject* panel = engine::GameObject::Create("Panel");
  engine::Canvas* own = panel->AddComponent<engine::Canvas>();
  // The panel's own canvas holds the highest order, 9 against 5, so the new order is 9 + 1 = 10.
  // Leaving its own canvas out would give 6.
  own->sortingOrder = 9;
  // The component is added while the panel is inactive, so it is enabled by SetActive(true) with
  // both orders already in place.
  panel->SetActive(false);
  panel->AddComponent<game::BaseWindow>();
  panel->SetActive(true);
  EXPECT_EQ(own->sortingOrder, 10);
  // The panel must also be the last root of the scene, whose index is one less than the number of
  // roots.
  EXPECT_EQ(panel->transform().GetSiblingIndex(), static_cast<int>(runtime_.scenes().activeScene().roots().size()) - 1);
  EXPECT_TRUE(UIManager::Canvases().empty()) << "a base window stays out of the registry";
}

}  // namespace
