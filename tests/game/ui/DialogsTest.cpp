/*
 * Opens alerts and dialogs through their static Show calls, presses their buttons by raising
 * onClick, and checks the texts, the handler calls and the state of UIManager. Closing has two
 * stages: the window reports itself destroyed within the click, while the next top window is read
 * after a Step. The tests also cover null handlers, the back key and templates that cannot be
 * loaded.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/locale/languages/Languages.h"
#include "game/ui/AlertWindow.h"
#include "game/ui/DialogWindow.h"
#include "tests/game/ui/WindowsFixture.h"

namespace {

using game::AlertWindow;
using game::DialogWindow;
using game::UIManager;
using windowstest::WindowsTest;

TEST_F(WindowsTest, AnAlertShowsItsTextOnTopAndOkClosesIt) {
  engine::Canvas* below = Window("Below");
  // The lower window is registered first and takes order 0, so the alert opened over it must come
  // out at 1.
  UIManager::SetToFront(*below);
  AlertWindow* alert = AlertWindow::Show("Not enough gold");
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->alertText->text(), "Not enough gold");
  EXPECT_EQ(alert->transform().parent(), nullptr) << "made at the top of the hierarchy";
  engine::Canvas* canvas = alert->GetComponent<engine::Canvas>();
  EXPECT_TRUE(UIManager::isTopWindow(*canvas));
  EXPECT_EQ(canvas->sortingOrder, 1);

  alert->okButton->onClick.Raise();
  EXPECT_TRUE(alert->IsDestroyed());
  // The top window settles at the end of the frame, so the lower canvas counts as the top one from
  // here on.
  Step();
  EXPECT_EQ(UIManager::TopCanvas(), below);
}

TEST_F(WindowsTest, TheDialogsButtonLabelsFollowTheLanguage) {
  // The language is chosen before the dialog exists, and the labels are read after one frame.
  game::Languages::Set("German");
  DialogWindow* dialog = DialogWindow::Show("?", nullptr, nullptr);
  ASSERT_NE(dialog, nullptr);
  Step();
  EXPECT_EQ(dialog->acceptButton->GetComponentInChildren<engine::Text>()->text(), "Ja");
  EXPECT_EQ(dialog->discardButton->GetComponentInChildren<engine::Text>()->text(), "Nein");
}

TEST_F(WindowsTest, EachDialogButtonRunsItsHandlerThenCloses) {
  std::vector<std::string> calls;
  DialogWindow* first = DialogWindow::Show(
      "Buy?", [&] { calls.push_back("accept"); }, [&] { calls.push_back("discard"); });
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->questionText->text(), "Buy?");
  // The button is fetched once and kept, so the second raise does not go through the dialog after
  // the first has marked it destroyed.
  engine::Button* accept = first->acceptButton.Get();
  accept->onClick.Raise();
  accept->onClick.Raise();  // a second click in the closing frame does nothing
  EXPECT_TRUE(first->IsDestroyed());

  DialogWindow* second = DialogWindow::Show(
      "Sell?", [&] { calls.push_back("accept"); }, [&] { calls.push_back("discard"); });
  second->discardButton->onClick.Raise();
  // One entry of each kind shows both that the repeated accept ran once and that discarding did
  // not run the accept handler.
  EXPECT_EQ(calls, (std::vector<std::string>{"accept", "discard"}));
  Step();
  EXPECT_TRUE(UIManager::Canvases().empty());
}

TEST_F(WindowsTest, ADialogWithoutHandlersStillClosesFromEitherButton) {
  for (bool accept : {true, false}) {
    DialogWindow* dialog = DialogWindow::Show("Sure?", nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    engine::Button* button = accept ? dialog->acceptButton.Get() : dialog->discardButton.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->gameObject().activeInHierarchy());
    button->onClick.Raise();
    EXPECT_TRUE(dialog->IsDestroyed());
    // Ends the closing frame, so the next pass does not start with the previous dialog still held
    // as the top window.
    Step();
  }
  EXPECT_EQ(UIManager::TopCanvas(), nullptr);
}

TEST_F(WindowsTest, TheBackKeyOverAShopConcernsOnlyTheDialog) {
  engine::Canvas* shop = Window("Shop", true);
  UIManager::SetToFront(*shop);
  // A Ref turns false once its object is destroyed, so after the key press it can be tested where
  // a raw pointer could not.
  const engine::Ref<DialogWindow> dialog = DialogWindow::Show("Buy?", nullptr, nullptr);
  ASSERT_TRUE(dialog);
  const engine::Ref<engine::Canvas> shopAlive = shop;
  PressBack();
  // The second frame would catch a window that closed late, after the frame of the key press.
  Step(2);
  EXPECT_TRUE(closed_.empty()) << "the shop is not on top";
  EXPECT_TRUE(dialog) << "the dialog ignores the back key";
  EXPECT_TRUE(shopAlive);
}

TEST_F(WindowsTest, AMissingTemplateShowsNothingAndSaysSo) {
  // mkdtemp writes the chosen name over the six X characters, so this must be a writable array and
  // not a pointer to a literal.
  char dir[] = "/tmp/herocity-empty-XXXXXX";
  const std::filesystem::path empty = mkdtemp(dir);
  engine::Resources::SetRoot(empty);
  EXPECT_EQ(AlertWindow::Show("x"), nullptr);
  EXPECT_EQ(DialogWindow::Show("x", nullptr, nullptr), nullptr);
  // Put back before the folder is deleted, or the resource root would be left pointing at a path
  // that no longer exists.
  engine::Resources::SetRoot(HEROCITY_CONTENT_DIR);
  std::filesystem::remove_all(empty);
  EXPECT_TRUE(log_.Contains("window template 'templates/AlertWindow' could not be loaded; window not shown"));
  EXPECT_TRUE(log_.Contains("window template 'templates/DialogWindow' could not be loaded; window not shown"));
  EXPECT_TRUE(UIManager::Canvases().empty());
}

}  // namespace
