/*
 * Sends the VK window's requests through the shared client and puts the answers to use.
 * startWorkingWithVk() asks for the player and for some friends, and the two answers are parsed
 * and handed to the cards. Joining a group and inviting check the id first and only log the
 * outcome. Requests go through Send(), which pairs each with the member function that takes its
 * answer.
 */
#include "game/social/VkIntegrationController.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Device.h"
#include "engine/social/SocialClient.h"
#include "engine/social/UrlEncoding.h"
#include "game/locale/XLocalization.h"
#include "game/social/FriendManager.h"
#include "game/social/UserManager.h"
#include "game/social/VkIntegration.h"
#include "game/social/VkJoinGroupWindow.h"

namespace game {
namespace {

// A token this close to its end would expire during the requests.
constexpr double kMinTokenSeconds = 120.0;

// Returns a pointer into `answer`, so the parsed answer must outlive it. It is null when the text
// was no JSON object or has no "response".
const nlohmann::json* ResponseOf(const nlohmann::json& answer) {
  if (!answer.is_object()) return nullptr;
  const auto it = answer.find("response");
  return it == answer.end() ? nullptr : &*it;
}

}  // namespace

engine::SocialClient& VkIntegrationController::vkapi() { return VkClient(); }

void VkIntegrationController::Start() {
  // A window made on demand is shown before its first frame, and showing
  // already started the work.
  if (IsUserLoggedIn() && !started_) startWorkingWithVk();
}

bool VkIntegrationController::IsUserLoggedIn() const { return vkapi().IsLoggedIn(); }

void VkIntegrationController::startWorkingWithVk() {
  // Set before any request goes out, so a Start() that comes later does not fetch everything a
  // second time.
  started_ = true;
  // With 90 seconds left a new login is asked for; with 120 or more the token is used as it is.
  if (vkapi().TokenSecondsLeft() < kMinTokenSeconds) vkapi().Login();
  GetUserInfo();
  Get4FriendsDataFromVk();
}

void VkIntegrationController::Login(LogedInHandler handler) {
  // The handler is kept in a member and looked up when the event comes, so the latest one given is
  // the one that runs.
  LoggedInHandlerBase = std::move(handler);
  const engine::Ref<VkIntegrationController> self = this;
  // Subscribed before Login() is called, so a login that completes during that call is heard as
  // well. The subscription stays until LogOut() cancels it or another Login() replaces it.
  loggedIn_ = vkapi().loggedIn().Subscribe([self] {
    VkIntegrationController* controller = self.Get();
    if (controller != nullptr && controller->LoggedInHandlerBase) controller->LoggedInHandlerBase();
  });
  vkapi().Login();
}

void VkIntegrationController::LogOut() {
  // Cancelled first, so the old handler does not run for logins after this point.
  loggedIn_.Cancel();
  vkapi().Logout();
  // Both settings belong to the shared client and are not cleared in this class, so they hold for
  // the logins that follow.
  vkapi().settings().forceAuthorizationPage = true;
  vkapi().settings().revokeToken = true;
}

void VkIntegrationController::Send(std::string methodAndQuery,
                                   void (VkIntegrationController::*answer)(const engine::SocialResponse&)) {
  // Requests can outlast the controller, for example over a scene change. The answer goes through
  // a reference, and the member function is called only if the controller still exists.
  const engine::Ref<VkIntegrationController> self = this;
  vkapi().Call({std::move(methodAndQuery), [self, answer](const engine::SocialResponse& response) {
                  if (VkIntegrationController* controller = self.Get()) (controller->*answer)(response);
                }});
}

void VkIntegrationController::GetUserInfo() {
  Send("users.get?user_ids=" + engine::UrlEncode(vkapi().TokenUserId()) + "&fields=photo_200",
       &VkIntegrationController::OnGetUserInfo);
}

// The order is random, so a repeated call can bring other friends.
void VkIntegrationController::Get4FriendsDataFromVk() {
  Send("friends.get?user_id=" + engine::UrlEncode(vkapi().TokenUserId()) + "&order=random&count=4&fields=photo_200",
       &VkIntegrationController::OnGet4FriendsCompleted);
}

void VkIntegrationController::OnGetUserInfo(const engine::SocialResponse& request) {
  if (request.error) return;
  const nlohmann::json answer = nlohmann::json::parse(request.text, nullptr, false);
  const nlohmann::json* users = ResponseOf(answer);
  // An empty or malformed list ends here, before the card is touched, and front() needs at least
  // one entry.
  if (users == nullptr || !users->is_array() || users->empty()) return;
  const std::optional<engine::SocialUser> user = engine::SocialClient::ParseUser(users->front());
  if (!user) return;
  currentUser.push_back(*user);
  // Setting the card's user also brings its photo (once per run).
  if (UserManager* card = engine::FindObjectOfType<UserManager>(true)) card->SetFriend(*user);
}

void VkIntegrationController::OnGet4FriendsCompleted(const engine::SocialResponse& request) {
  // Emptied before anything is checked, so the list never mixes friends from two answers.
  friends.clear();
  if (request.error) return;
  const nlohmann::json answer = nlohmann::json::parse(request.text, nullptr, false);
  const nlohmann::json* response = ResponseOf(answer);
  // The "items" test must come before the lookup below: on a const object, operator[] with an
  // absent key is undefined.
  if (response == nullptr || !response->is_object() || !response->contains("items")) return;
  const nlohmann::json& items = (*response)["items"];
  if (!items.is_array()) return;
  for (const nlohmann::json& item : items) {
    // Entries that cannot be parsed are skipped, so four items with one of them bad give three
    // friends.
    if (std::optional<engine::SocialUser> user = engine::SocialClient::ParseUser(item)) friends.push_back(*user);
  }
  // Cards left without a friend are hidden, so no one from an earlier
  // login stays on them.
  const std::vector<FriendManager*> cards = engine::FindObjectsOfType<FriendManager>(true);
  // Cards are filled in the order found: with four cards and three friends, k = 3 is past the list
  // and that card gets no friend. Friends beyond the last card are not shown.
  for (std::size_t k = 0; k < cards.size(); ++k) {
    cards[k]->SetFriend(k < friends.size() ? std::optional(friends[k]) : std::nullopt);
  }
}

void VkIntegrationController::JoinGroup() { JoinWithDialog("VK_game_group", VkIntegration::Instance().IdGroupGame); }

void VkIntegrationController::JoinPlatformGroup() {
  JoinWithDialog("VK_group_gamevk", VkIntegration::Instance().IdGroupPlatform);
}

// Offers two ways to join: the first handler opens the group's page in the browser, the second
// sends the join request. Both run after this returns, so they hold their own copy of the id; the
// caller's reference points into the settings record, which Reload() can destroy.
void VkIntegrationController::JoinWithDialog(const char* textKey, const std::string& idGroup) {
  const engine::Ref<VkIntegrationController> self = this;
  VkJoinGroupWindow::Show(
      XLocalization::Get(textKey),
      [idGroup] {
        // Checked when the choice is made, so a bad id still shows the dialog and is reported only
        // then.
        if (!IsNumericId(idGroup)) {
          engine::Log::Error("VkIntegration: the group id '" + idGroup + "' is not a number");
          return;
        }
        engine::Device::OpenURL(VkIntegration::Instance().GroupUrlPrefix + idGroup);
      },
      [self, idGroup] {
        if (VkIntegrationController* controller = self.Get()) controller->JoinGroupById(idGroup);
      });
}

void VkIntegrationController::JoinGroupById(const std::string& idGroup) {
  // Callers can pass any text, and the id goes into the query without encoding, which is sound
  // only for plain digits.
  if (!IsNumericId(idGroup)) {
    engine::Log::Error("VkIntegration: the group id '" + idGroup + "' is not a number");
    return;
  }
  Send("groups.join?group_id=" + idGroup, &VkIntegrationController::onJoinGroup);
}

void VkIntegrationController::onJoinGroup(const engine::SocialResponse& request) {
  if (request.error) {
    engine::Log::Warning(request.error->json);
    return;
  }
  engine::Log::Info(request.text);
}

void VkIntegrationController::Invite() { Invite(VkIntegration::Instance().DefaultInvitee); }

void VkIntegrationController::Invite(const std::string& idFriend) {
  // The same rule as for groups: a refused id is logged and nothing is sent.
  if (!IsNumericId(idFriend)) {
    engine::Log::Error("VkIntegration: the invitee '" + idFriend + "' is not a user id");
    return;
  }
  // The text is the player's language: quotes, '&' and '=' in it must not
  // end the value or start a parameter of their own.
  const std::string text = "'" + XLocalization::Get(VkIntegration::Instance().TextInvite) + "'";
  Send("apps.sendRequest?user_id=" + idFriend + "&text=" + engine::UrlEncode(text) + "&type=invite",
       &VkIntegrationController::OnInvite);
}

void VkIntegrationController::OnInvite(const engine::SocialResponse& request) {
  if (request.error) {
    engine::Log::Warning(request.error->message);
    return;
  }
  engine::Log::Info(request.text);
}

// Leaves by loading another scene; answers still on their way are then covered by the reference in
// Send().
void VkIntegrationController::Back() { engine::Runtime::Current().scenes().LoadScene("StarterScene"); }

}  // namespace game
