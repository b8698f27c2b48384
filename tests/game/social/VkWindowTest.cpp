/*
 * Drives the VK window from opening to logout and reads back which panel shows, which requests
 * went out and which notices appear. Once a login is there, the window asks for the user first and
 * the friends second, so tests answer call 0 to fill the player's card. Further fixtures run the
 * window without a network client and open the dialog for joining a group. The window is reached
 * through a static Instance, and showing it again brings back the same object.
 */
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/social/SocialClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/menus/MainMenu.h"
#include "game/progress/AppInfo.h"
#include "game/social/UserManager.h"
#include "game/social/VkIntegrationController.h"
#include "game/social/VkIntegrationUI.h"
#include "game/social/VkJoinGroupWindow.h"
#include "game/ui/AlertWindow.h"
#include "game/ui/UIManager.h"
#include "tests/game/social/SocialFixture.h"

namespace {

using game::VkIntegrationUI;
using State = VkIntegrationUI::VkIntegrationUIState;

class VkWindowTest : public socialtest::SocialTest {
protected:
  // Uses EXPECT_NE because gtest's fatal checks work only in functions that return void. A caller
  // can therefore get null back.
  VkIntegrationUI* Open() {
    VkIntegrationUI::ShowStatic();
    Step();
    VkIntegrationUI* ui = VkIntegrationUI::Instance();
    EXPECT_NE(ui, nullptr);
    return ui;
  }
  // An empty reference counts as not shown, so a true result proves both that the panel exists and
  // that it is active.
  static bool Shown(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeSelf(); }
};

TEST_F(VkWindowTest, OpenedLoggedOutItShowsOnlyTheLoginPanelAndAsksNothing) {
  VkIntegrationUI* ui = Open();
  ASSERT_NE(ui, nullptr);
  // The state is MAIN even without a login: it tells that the window is open, not which panel it
  // shows.
  EXPECT_EQ(ui->state, State::MAIN);
  EXPECT_TRUE(Shown(ui->logoutWindow));
  EXPECT_FALSE(Shown(ui->mainWindow));
  EXPECT_TRUE(game::AppInfo::Instance().Pause());
  EXPECT_TRUE(game::UIManager::isTopWindow(*ui->canvas));
  EXPECT_TRUE(client_->calls.empty());
  EXPECT_TRUE(client_->logins.empty());
}

TEST_F(VkWindowTest, ALoginSwitchesToTheFriendsPanelAndAsksForTheUserAndFourFriends) {
  VkIntegrationUI* ui = Open();
  ui->Login_OnbuttonClick();
  ASSERT_EQ(client_->logins.size(), 1u);
  // The click only starts the login. The requests wait until LogInAs completes it.
  EXPECT_TRUE(client_->calls.empty());
  client_->LogInAs("210700286");
  EXPECT_TRUE(Shown(ui->mainWindow));
  EXPECT_FALSE(Shown(ui->logoutWindow));
  // The order matters to the tests, which answer by index: 0 is the user, 1 the friends.
  EXPECT_EQ(client_->CallTexts(),
            (std::vector<std::string>{"users.get?user_ids=210700286&fields=photo_200",
                                      "friends.get?user_id=210700286&order=random&count=4&fields=photo_200"}));
  client_->Answer(0, R"({"response":[{"id":210700286,"first_name":"Ivan","last_name":"Petrov","photo_200":""}]})");
  auto* controller = ui->GetComponent<game::VkIntegrationController>();
  ASSERT_EQ(controller->currentUser.size(), 1u);
  auto* card = engine::FindObjectOfType<game::UserManager>(true);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->t->text(), "Ivan Petrov");
  EXPECT_EQ(card->Friend()->id, 210700286);
}

TEST_F(VkWindowTest, ATokenNearItsEndIsRenewedBeforeTheRequests) {
  client_->LogInAs("5");
  // With 60 seconds left, Open starts a login by itself, and both requests go out without another
  // LogInAs.
  client_->secondsLeft = 60.0;
  Open();
  EXPECT_EQ(client_->logins.size(), 1u);
  EXPECT_EQ(client_->calls.size(), 2u);
}

TEST_F(VkWindowTest, LoggingOutAndInAgainForcesTheAuthorizationPage) {
  client_->LogInAs("5");
  VkIntegrationUI* ui = Open();
  EXPECT_TRUE(Shown(ui->mainWindow));
  ui->LogoutAndShowLoginWindow();
  EXPECT_EQ(client_->logouts, 1);
  EXPECT_TRUE(Shown(ui->logoutWindow));
  EXPECT_FALSE(Shown(ui->mainWindow));
  ui->Login_OnbuttonClick();
  // LogInAs adds nothing to logins, so the single entry is the one from the button. After a logout
  // it must ask for the authorization page and for the token to be revoked.
  ASSERT_EQ(client_->logins.size(), 1u);
  EXPECT_TRUE(client_->logins[0].forceAuthorizationPage);
  EXPECT_TRUE(client_->logins[0].revokeToken);
}

TEST_F(VkWindowTest, TheBackKeyClosesTheTopWindowAndHidesIt) {
  VkIntegrationUI* ui = Open();
  // The key goes through the input system, so the route from key press to top window is covered
  // too.
  runtime_.System<engine::InputSystem>().PressKey("Escape");
  Step(2);
  EXPECT_EQ(ui->state, State::NOVIS);
  EXPECT_FALSE(Shown(ui->logoutWindow));
  EXPECT_FALSE(Shown(ui->mainWindow));
  EXPECT_FALSE(ui->canvas->enabled());
  // Hidden, not destroyed: the next show finds the same window.
  VkIntegrationUI::ShowStatic();
  EXPECT_EQ(VkIntegrationUI::Instance(), ui);
  EXPECT_EQ(engine::FindObjectsOfType<VkIntegrationUI>(true).size(), 1u);
}

TEST_F(VkWindowTest, ThePlayersInvitationFailureShowsTheNotice) {
  client_->LogInAs("5");
  VkIntegrationUI* ui = Open();
  // The answer has no photo_200 field, and the card must still be filled for the invitation to
  // carry id 5.
  client_->Answer(0, R"({"response":[{"id":5,"first_name":"A","last_name":"B"}]})");
  auto* card = engine::FindObjectOfType<game::UserManager>(true);
  card->Invite();
  // The user and friends requests take indices 0 and 1, so the invitation is number 2. The friends
  // request stays unanswered.
  ASSERT_EQ(client_->calls.size(), 3u);
  // Unlike a friend's invitation, the player's own uses a fixed text and adds a name.
  EXPECT_EQ(client_->calls[2].methodAndQuery,
            "apps.sendRequest?user_id=5&text=hello_from_vk_plugin2&type=invite&name=sayhello");
  client_->Fail(2, "Access denied");
  Step();
  auto* alert = engine::FindObjectOfType<game::AlertWindow>();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->alertText->text(), game::XLocalization::Get("VK_request_failed"));
  EXPECT_NE(ui, nullptr);
}

// Registered here rather than in the menu, which stands below the social
// network: the menu's VK button only raises its event.
TEST_F(VkWindowTest, TheMainMenusVkButtonOpensTheWindow) {
  game::MainMenu::OnVKButton.Raise();
  // No test code has shown the window, so finding it proves that a listener of the event did,
  // without waiting for a frame.
  ASSERT_NE(VkIntegrationUI::Instance(), nullptr);
  EXPECT_EQ(VkIntegrationUI::Instance()->state, State::MAIN);
}

class OfflineVkWindowTest : public VkWindowTest {
protected:
  // The base constructor has already installed the scripted client; this takes it out again. Tests
  // of this fixture must not use client_, which no longer points to the shared client.
  OfflineVkWindowTest() { engine::SocialClient::SetShared(nullptr); }
};

TEST_F(OfflineVkWindowTest, ByDefaultTheGameIsOfflineAndALoginSaysSoInsteadOfHanging) {
  VkIntegrationUI* ui = Open();
  // The record and the template read cleanly.
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0) << testing::PrintToString(log_.Texts(engine::LogLevel::Error));
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(Shown(ui->logoutWindow));
  ui->Login_OnbuttonClick();
  // The failure is not reported inside the click. The notice is absent right after it and present
  // two frames later.
  EXPECT_EQ(engine::FindObjectOfType<game::AlertWindow>(), nullptr);
  Step(2);
  auto* alert = engine::FindObjectOfType<game::AlertWindow>();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->alertText->text(), "The social network is not available offline");
  EXPECT_TRUE(Shown(ui->logoutWindow));
  EXPECT_FALSE(Shown(ui->mainWindow));
}

TEST_F(VkWindowTest, BackLoadsTheStarterSceneWhichLoadsCleanly) {
  VkIntegrationUI* ui = Open();
  // Cleared so that the counts below cover only what loading the scene logs.
  log_.Clear();
  ui->GetComponent<game::VkIntegrationController>()->Back();
  Step(2);
  EXPECT_EQ(runtime_.scenes().activeScene().name(), "StarterScene");
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 0) << testing::PrintToString(log_.Texts(engine::LogLevel::Warning));
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0) << testing::PrintToString(log_.Texts(engine::LogLevel::Error));
  // Find takes a path here, so both objects must sit under Starter.
  EXPECT_NE(engine::GameObject::Find("Starter/VK"), nullptr);
  EXPECT_NE(engine::GameObject::Find("Starter/MainMenu"), nullptr);
}

}  // namespace

namespace {

class VkJoinGroupTest : public socialtest::SocialTest {
protected:
  VkJoinGroupTest() {
    // The id is set on a shared instance, which the base fixture reloads for each test.
    game::VkIntegration::Instance().IdGroupGame = "777";
    client_->LogInAs("5");
    VkIntegrationUI::ShowStatic();
    Step();
    // Drops the requests made by opening the window, so the tests see only those of the dialog.
    client_->calls.clear();
  }
  // The reference must be set, as it is dereferenced without a check.
  static engine::Button& ButtonOf(const engine::Ref<engine::Button>& button) { return *button.Get(); }
};

TEST_F(VkJoinGroupTest, TheDialogOpensTheGroupPageAndJoinsItStayingOpenUntilClosed) {
  VkIntegrationUI::Instance()->GetComponent<game::VkIntegrationController>()->JoinGroup();
  auto* dialog = engine::FindObjectOfType<game::VkJoinGroupWindow>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->alertText->text(), "Join our group");
  EXPECT_TRUE(game::UIManager::isTopWindow(*dialog->GetComponent<engine::Canvas>()));
  // The list of opened addresses is static and may hold earlier entries, so the test compares with
  // this size.
  const std::size_t opened = engine::Device::openedUrls().size();
  ButtonOf(dialog->redirectButton).onClick.Raise();
  ASSERT_EQ(engine::Device::openedUrls().size(), opened + 1);
  EXPECT_EQ(engine::Device::openedUrls().back(), "https://vk.com/club777");
  ButtonOf(dialog->joinButton).onClick.Raise();
  EXPECT_EQ(client_->CallTexts(), std::vector<std::string>{"groups.join?group_id=777"});
  // Neither opening the page nor joining closes the dialog; the close button does.
  EXPECT_FALSE(dialog->IsDestroyed());
  ButtonOf(dialog->closeButton).onClick.Raise();
  EXPECT_TRUE(dialog->IsDestroyed());
}

TEST_F(VkJoinGroupTest, AGroupIdThatIsNoNumberOpensNothingAndJoinsNothing) {
  game::VkIntegration::Instance().IdGroupPlatform = "1/../../evil";
  VkIntegrationUI::Instance()->GetComponent<game::VkIntegrationController>()->JoinPlatformGroup();
  auto* dialog = engine::FindObjectOfType<game::VkJoinGroupWindow>();
  ASSERT_NE(dialog, nullptr);
  const std::size_t opened = engine::Device::openedUrls().size();
  // The dialog opens even with a bad id. Its buttons then add no address and no request, and the
  // id is named in the log.
  ButtonOf(dialog->redirectButton).onClick.Raise();
  ButtonOf(dialog->joinButton).onClick.Raise();
  EXPECT_EQ(engine::Device::openedUrls().size(), opened);
  EXPECT_TRUE(client_->calls.empty());
  EXPECT_TRUE(log_.Contains("VkIntegration: the group id '1/../../evil' is not a number"));
}

TEST_F(VkJoinGroupTest, TheConsoleTellsAndDrivesTheWindow) {
  EXPECT_EQ(engine::Console::Execute("vk"), "vk window friends panel, logged in");
  // Closing hides the window but keeps the login, so show returns straight to the friends panel.
  EXPECT_EQ(engine::Console::Execute("vk close"), "vk window hidden, logged in");
  EXPECT_EQ(engine::Console::Execute("vk show"), "vk window friends panel, logged in");
}

}  // namespace
