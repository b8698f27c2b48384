/*
 * Checks how friend cards turn the network's answers into names, photos and requests.
 * AnswerFriends makes the controller ask and then answers that call; the cards take their names at
 * once and leave their downloads in the scripted client, where a test delivers or fails them by
 * index. Finished photos are shared through the static VkUserCard::fImages, which the base fixture
 * clears before each test.
 */
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/social/FriendManager.h"
#include "game/social/UserManager.h"
#include "game/social/VkIntegrationController.h"
#include "tests/engine/core/TestPictures.h"
#include "tests/game/social/SocialFixture.h"

namespace {

using engine::GameObject;
using game::FriendManager;
using game::VkIntegrationController;

// A window object holding the controller and four friend cards.
class VkCardsTest : public socialtest::SocialTest {
protected:
  VkCardsTest() {
    // Set before the first frame, so the controller starts with a user and an hour of token time
    // left.
    client_->userId = "1";
    client_->secondsLeft = 3600;
    GameObject* window = GameObject::Create("Window");
    controller_ = window->AddComponent<VkIntegrationController>();
    for (int k = 0; k < 4; ++k) {
      GameObject* card = GameObject::Create("Friend" + std::to_string(k), &window->transform());
      auto* manager = card->AddComponent<FriendManager>();
      // The references are wired by hand and before Step, so the first frame already finds them.
      manager->t = GameObject::Create("Name", &card->transform())->AddComponent<engine::Text>();
      manager->i = GameObject::Create("Photo", &card->transform())->AddComponent<engine::Image>();
      manager->noPhoto.path = "ui/social/NoPhoto";
      // Kept in creation order: the tests rely on friend k of an answer landing on cards_[k].
      cards_.push_back(manager);
    }
    Step();
    client_->calls.clear();  // the first frame's requests
  }
  // One entry of a friends answer as JSON text. An empty photo stands for a user who has none.
  static std::string Friend(int id, const std::string& photo) {
    return nlohmann::json{
        {"id", id}, {"first_name", "F" + std::to_string(id)}, {"last_name", "L"}, {"photo_200", photo}}
        .dump();
  }
  // The request must go out inside the call to the controller, because the answer goes to the
  // newest entry, size() - 1. The count stays 9 whatever the list holds, so cards are filled by
  // the items: two friends fill two cards.
  void AnswerFriends(const std::vector<std::string>& friends) {
    controller_->Get4FriendsDataFromVk();
    std::string items;
    for (const std::string& f : friends) items += (items.empty() ? "" : ",") + f;
    client_->Answer(client_->calls.size() - 1, R"({"response":{"count":9,"items":[)" + items + "]}}");
  }

  // A plain photo of that size, as the client hands it over.
  static engine::PicturePtr Photo(int width, int height) {
    std::string error;
    return engine::Picture::FromPixels(width, height,
                                       coretest::Pixels(width, height,
                                                        [](int, int) {
                                                          return coretest::Rgba{90, 140, 200, 255};
                                                        }),
                                       error);
  }

  VkIntegrationController* controller_ = nullptr;
  std::vector<FriendManager*> cards_;
};

TEST_F(VkCardsTest, CardsShowTheirPlaceholderLabelOnTheFirstFrame) {
  EXPECT_EQ(cards_[0]->t->text(), game::XLocalization::Get("VK_friend"));
  EXPECT_EQ(game::XLocalization::Get("VK_friend"), "Friend");
}

TEST_F(VkCardsTest, AFriendWithoutPhotoShowsNoPhotoAndIsNotDownloadedWhenShownAgain) {
  AnswerFriends({Friend(11, ""), Friend(12, "http://p/12.jpg")});
  EXPECT_EQ(cards_[0]->t->text(), "F11 L");
  EXPECT_TRUE(cards_[0]->showsNoPhoto());
  EXPECT_EQ(cards_[0]->i->sprite.path, "ui/social/NoPhoto");
  // Friend 11 has no address, so the one download belongs to friend 12.
  ASSERT_EQ(client_->downloads.size(), 1u);
  EXPECT_EQ(client_->downloads[0].address, "http://p/12.jpg");
  // Fewer friends than cards: the rest are hidden.
  EXPECT_FALSE(cards_[2]->gameObject().activeSelf());
  EXPECT_FALSE(cards_[3]->gameObject().activeSelf());
  AnswerFriends({Friend(11, "")});
  EXPECT_EQ(client_->downloads.size(), 1u);
  // Friend 12's photo was never delivered, yet the cache holds one entry.
  EXPECT_EQ(game::VkUserCard::fImages.size(), 1u);
}

TEST_F(VkCardsTest, PhotosFinishingInReverseOrderLandOnTheirOwnCards) {
  AnswerFriends({Friend(21, "http://p/21.jpg"), Friend(22, "http://p/22.jpg")});
  ASSERT_EQ(client_->downloads.size(), 2u);
  // Deliver returns the picture it handed over, so the checks compare pointers, not pixels.
  // Download 1 is friend 22's on the second card; matching by arrival would put it on the first.
  const auto second = client_->Deliver(1, Photo(200, 200));
  const auto first = client_->Deliver(0, Photo(200, 200));
  EXPECT_EQ(cards_[0]->shownPicture(), first);
  EXPECT_EQ(cards_[1]->shownPicture(), second);
  // What the renderer draws: each card's image shows its own photo.
  EXPECT_EQ(cards_[0]->i->sprite.picture, first);
  EXPECT_EQ(cards_[1]->i->sprite.picture, second);
  // Cached: the same friends again need no download.
  AnswerFriends({Friend(22, "http://p/22.jpg"), Friend(21, "http://p/21.jpg")});
  // With the list swapped, the cached photos change cards and the download count stays at two.
  EXPECT_EQ(client_->downloads.size(), 2u);
  EXPECT_EQ(cards_[0]->shownPicture(), second);
  EXPECT_EQ(cards_[1]->shownPicture(), first);
  EXPECT_EQ(cards_[0]->i->sprite.picture, second);
  EXPECT_EQ(cards_[1]->i->sprite.picture, first);
}

TEST_F(VkCardsTest, APhotoShowsOnTheCardsImageCutToTwoHundredPixelsAroundItsCentre) {
  const struct {
    int width, height;
    // Each side is capped at 200: 400 x 300 shows 200 x 200, while 100 x 150 is shown whole. The
    // rect starts at 0, 0 in each case and the pivot is halfway along both sides.
    engine::Vector2 shown;
  } cases[] = {{200, 200, {200, 200}}, {400, 300, {200, 200}}, {100, 150, {100, 150}}};
  for (const auto& c : cases) {
    const auto photo = Photo(c.width, c.height);
    cards_[0]->setUpImage(photo);
    const engine::Sprite& sprite = cards_[0]->i->sprite;
    EXPECT_EQ(sprite.picture, photo);
    // A sprite shows either a path or a picture, so setting the photo must clear the path.
    EXPECT_TRUE(sprite.path.empty());
    EXPECT_EQ(sprite.rect.position(), engine::Vector2(0.0f)) << c.width << " x " << c.height;
    EXPECT_EQ(sprite.Size(), c.shown) << c.width << " x " << c.height;
    EXPECT_EQ(sprite.pivot, engine::Vector2(0.5f));
  }
}

// Weak pointers watch the photos here because they do not keep them alive.
TEST_F(VkCardsTest, ANewPhotoReleasesTheCardsHoldOnTheOldOneAndNoPhotoStaysShowable) {
  std::weak_ptr<const engine::Picture> old;
  {
    const auto photo = Photo(200, 200);
    old = photo;
    cards_[0]->setUpImage(photo);
  }
  ASSERT_FALSE(old.expired()) << "the card's image holds the photo it shows";
  // The block above dropped the test's own pointer, so replacing the photo on the card removes the
  // last owner.
  cards_[0]->setUpImage(Photo(200, 200));
  EXPECT_TRUE(old.expired()) << "nobody else held the old photo";
  // A cached photo stays for the next card that shows its user.
  AnswerFriends({Friend(61, "http://p/61.jpg")});
  std::weak_ptr<const engine::Picture> cached = client_->Deliver(client_->downloads.size() - 1, Photo(200, 200));
  AnswerFriends({Friend(62, "")});
  EXPECT_FALSE(cached.expired());
  EXPECT_EQ(cards_[0]->i->sprite.path, "ui/social/NoPhoto");
  EXPECT_EQ(cards_[0]->i->sprite.picture, nullptr);
  // The card let go of this photo when friend 62 came up, so the cache is its last owner.
  game::VkUserCard::fImages.clear();
  EXPECT_TRUE(cached.expired());
}

TEST_F(VkCardsTest, ACardWaitingForAPhotoShowsNoPhotoNotThePreviousUsersPhoto) {
  AnswerFriends({Friend(71, "http://p/71.jpg")});
  client_->Deliver(0, Photo(200, 200));
  AnswerFriends({Friend(72, "http://p/72.jpg")});
  EXPECT_TRUE(cards_[0]->showsNoPhoto());
  EXPECT_EQ(cards_[0]->i->sprite.path, "ui/social/NoPhoto");
  // Index 1 is friend 72's download, as the finished one keeps index 0.
  client_->FailDownload(1, "timed out");
  EXPECT_TRUE(cards_[0]->showsNoPhoto());
  EXPECT_EQ(cards_[0]->t->text(), "F72 L");
}

TEST_F(VkCardsTest, APhotoArrivingAfterTheCardMovedOnIsDropped) {
  AnswerFriends({Friend(31, "http://p/31.jpg")});
  AnswerFriends({Friend(32, "")});
  // Download 0 was started for friend 31, but the card now belongs to friend 32.
  client_->Deliver(0);
  EXPECT_TRUE(cards_[0]->showsNoPhoto());
  EXPECT_EQ(cards_[0]->Friend()->id, 32);
}

TEST_F(VkCardsTest, AFailedFriendsRequestChangesNoCard) {
  AnswerFriends({Friend(41, "")});
  controller_->Get4FriendsDataFromVk();
  client_->Fail(client_->calls.size() - 1, "Access denied");
  // The controller's list is empty after the failure, while the card keeps the name from the
  // earlier answer.
  EXPECT_TRUE(controller_->friends.empty());
  EXPECT_EQ(cards_[0]->t->text(), "F41 L");
}

TEST_F(VkCardsTest, AFriendsInvitationIsUrlEncodedWhateverTheTextHolds) {
  // The changed entry does not leak into other tests, since the fixture resets and reloads the
  // texts.
  game::XLocalization::dictionary["VK_invite_text"] = "Tom's \"run\" & jump = Прыжок 跳";
  AnswerFriends({Friend(51, "")});
  cards_[0]->Invite();
  // Encoding works on UTF-8 bytes: a space becomes %20, П becomes %D0%9F and 跳 becomes %E8%B7%B3.
  // The outer %27 pair is the quotes put around the text.
  EXPECT_EQ(
      client_->calls.back().methodAndQuery,
      "apps.sendRequest?user_id=51&text=%27Tom%27s%20%22run%22%20%26%20jump%20%3D%20%D0%9F%D1%80%D1%8B%D0%B6%D0%BE"
      "%D0%BA%20%E8%B7%B3%27&type=invite");
}

TEST_F(VkCardsTest, JoiningAGroupAsksTheNetworkAndLogsTheFullErrorJson) {
  controller_->JoinGroupById("123456");
  ASSERT_EQ(client_->CallTexts().back(), "groups.join?group_id=123456");
  // Called directly so the error can carry its own JSON, which differs from the short message and
  // must be what reaches the log.
  client_->calls.back().done(
      {engine::SocialError{engine::SocialError::Kind::Api, "no", R"({"error":{"error_code":15}})"}, {}});
  EXPECT_TRUE(log_.Contains(R"({"error":{"error_code":15}})"));
  const std::size_t before = client_->calls.size();
  // Ids must be plain numbers: 12&x=1 would add a parameter to the query, so no request goes out.
  controller_->JoinGroupById("12&x=1");
  controller_->Invite("7 OR 1");
  EXPECT_EQ(client_->calls.size(), before);
}

}  // namespace
