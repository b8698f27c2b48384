/*
 * Renders the VK window with downloaded photos and checks the pixels that reach the framebuffer.
 * The scripted client answers the user and friends requests, ServePhoto turns each download
 * address back into a person and delivers a generated PNG, and ExpectPhoto finds the card's image
 * in the draw list and compares a corner pixel with that person's colour. Window, renderer and
 * font must be ready before the test body runs, and the scene has to go before the renderer is
 * detached.
 */
#include <SDL.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Picture.h"
#include "engine/desktop/DisplaySettings.h"
#include "engine/desktop/Window.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "game/locale/languages/Languages.h"
#include "game/social/FriendManager.h"
#include "game/social/UserManager.h"
#include "game/social/VkIntegrationUI.h"
#include "tests/game/social/SocialFixture.h"
#include "tests/game/social/screen/PlaceholderPhotos.h"

namespace {

using coretest::Rgba;

struct Person {
  std::int64_t id;
  const char* first;
  const char* last;
  // Identifies the photo on screen. Any two people below differ by at least 68 in some channel.
  Rgba colour;
};

const Person kPlayer{210700286, "Алексей", "Волков", {52, 101, 164, 255}};
const Person kFriends[] = {
    {11, "Анна", "Петрова", {204, 82, 78, 255}},
    {12, "Иван", "Смирнов", {72, 160, 96, 255}},
    {13, "Мария", "Козлова", {150, 96, 178, 255}},
    {14, "Дмитрий", "Орлов", {214, 150, 52, 255}},
};

// The VK window of a logged-in player in a real 1280 x 720 GL frame
// (SDL's offscreen driver), its photos served by the scripted client.
// With HEROCITY_VK_PHOTOS_SHOT=FILE the frame is also written as a PNG.
class VkPhotosOnScreenTest : public socialtest::SocialTest {
protected:
  static constexpr int kWidth = 1280, kHeight = 720;

  void SetUp() override {
    // Must be set before the window opens, when SDL picks its video driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Device::SetScreenSize(kWidth, kHeight);
    engine::DisplaySettings display;
    display.width = kWidth;
    display.height = kHeight;
    std::string error;
    window_ = engine::Window::Open("vk photos", display, error);
    ASSERT_NE(window_, nullptr) << error;
    render_ = &runtime_.System<engine::RenderSystem>();
    ASSERT_TRUE(render_->Attach());
    render_->SetOutputSize(kWidth, kHeight);
    // A failed ASSERT in SetUp skips the test body, so a missing font is reported here by its
    // path.
    ASSERT_TRUE(photos_.ready()) << PlaceholderPhotos::kFont;
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>()->clearToSky = false;
  }
  void TearDown() override {
    // The scene's objects are destroyed and reclaimed while the renderer is still attached. The
    // window stays open until the fixture itself is destroyed.
    runtime_.scenes().CreateEmptyScene("Empty");
    runtime_.ReclaimDestroyed();
    // TearDown also runs after a failed SetUp, when the renderer may not have been fetched yet.
    if (render_ != nullptr) render_->Detach();
  }

  static std::string UserJson(const Person& p) {
    // The id is part of the photo's address, which lets ServePhoto tell whose download it is.
    return nlohmann::json{{"id", p.id},
                          {"first_name", p.first},
                          {"last_name", p.last},
                          {"photo_200", "https://photos.example/" + std::to_string(p.id) + ".png"}}
        .dump();
  }
  // Serves download `index` with the person's placeholder, decoded as the
  // real client decodes what it downloads.
  void ServePhoto(std::size_t index) {
    const std::string& address = client_->downloads.at(index).address;
    const Person* person = address.find(std::to_string(kPlayer.id)) != std::string::npos ? &kPlayer : nullptr;
    for (const Person& f : kFriends) {
      // The slash and the ending keep a short id such as 11 from matching inside a longer number.
      if (address.find("/" + std::to_string(f.id) + ".png") != std::string::npos) person = &f;
    }
    ASSERT_NE(person, nullptr) << address;
    const std::string png = photos_.Png(person->first, person->last, person->colour);
    std::string error;
    engine::PicturePtr picture =
        engine::Picture::Decode({reinterpret_cast<const unsigned char*>(png.data()), png.size()}, error);
    ASSERT_NE(picture, nullptr) << error;
    client_->Deliver(index, picture);
  }
  // Where `image` was drawn in the last frame (screen pixels from the
  // bottom-left), if it was.
  std::optional<engine::Rect> DrawnAt(const engine::Image* image) const {
    const engine::UiSystem* ui = runtime_.FindSystem<engine::UiSystem>();
    if (ui == nullptr) return std::nullopt;
    for (const engine::UiDrawItem& item : ui->drawItems()) {
      if (item.image == image) return item.rect;
    }
    return std::nullopt;
  }
  engine::Vector3 Pixel(const std::vector<std::uint8_t>& rgb, int x, int yFromBottom) const {
    // The rows in rgb start at the top with three bytes per pixel, so y is flipped: yFromBottom 0
    // is row 719, and 719 is row 0.
    const std::size_t i =
        (static_cast<std::size_t>(kHeight - 1 - yFromBottom) * kWidth + static_cast<std::size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  // The photo's corner holds no letter: it is the person's colour.
  void ExpectPhoto(const std::vector<std::uint8_t>& rgb, const game::VkUserCard& card, const Person& person) {
    const std::optional<engine::Rect> rect = DrawnAt(card.i.Get());
    ASSERT_TRUE(rect) << person.first << "'s photo was not drawn";
    // Six pixels in from the top-left corner, to stay clear of the image's edge. In these
    // coordinates yMax is the top.
    const engine::Vector3 corner = Pixel(rgb, static_cast<int>(rect->xMin()) + 6, static_cast<int>(rect->yMax()) - 6);
    // A tolerance of 8 leaves room for rounding and scaling but is far below the gap between two
    // people's colours.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(corner[k], person.colour[k], 8.0f) << person.first << ", channel " << k;
  }

  using PlaceholderPhotos = socialtest::PlaceholderPhotos;
  PlaceholderPhotos photos_;
  std::unique_ptr<engine::Window> window_;
  engine::RenderSystem* render_ = nullptr;
};

TEST_F(VkPhotosOnScreenTest, TheFriendsPanelShowsEveryonesDownloadedPhotoOnTheirOwnCard) {
  ASSERT_TRUE(game::Languages::Set("Russian"));
  // The login is set directly with a day left, so the window sends its requests in the first
  // frame.
  client_->userId = std::to_string(kPlayer.id);
  client_->secondsLeft = 86400.0;
  game::VkIntegrationUI::ShowStatic();
  runtime_.RunFrames(1, coretest::kFrame);
  ASSERT_EQ(client_->calls.size(), 2u);
  client_->Answer(0, R"({"response":[)" + UserJson(kPlayer) + "]}");
  std::string items;
  for (const Person& f : kFriends) items += (items.empty() ? "" : ",") + UserJson(f);
  client_->Answer(1, R"({"response":{"count":4,"items":[)" + items + "]}}");
  // One photo for the player and four for the friends.
  ASSERT_EQ(client_->downloads.size(), 5u);
  // Answers in reverse order, as a network may give them.
  for (std::size_t k = client_->downloads.size(); k-- > 0;) ServePhoto(k);
  // The frames run after the last delivery, so the photos are drawn before the framebuffer is
  // read.
  runtime_.RunFrames(2, coretest::kFrame);
  const std::vector<std::uint8_t> rgb = engine::ReadFramebuffer(kWidth, kHeight);

  const game::UserManager* player = engine::FindObjectOfType<game::UserManager>(true);
  ASSERT_NE(player, nullptr);
  ExpectPhoto(rgb, *player, kPlayer);
  const std::vector<game::FriendManager*> cards = engine::FindObjectsOfType<game::FriendManager>(true);
  ASSERT_EQ(cards.size(), std::size(kFriends));
  for (const game::FriendManager* card : cards) {
    const Person* person = nullptr;
    for (const Person& f : kFriends) {
      // Cards are matched by friend id, so the test does not depend on the order in which they are
      // found.
      if (card->Friend() && card->Friend()->id == f.id) person = &f;
    }
    ASSERT_NE(person, nullptr);
    ExpectPhoto(rgb, *card, *person);
  }
  // Without the variable nothing is written.
  if (const char* shot = std::getenv("HEROCITY_VK_PHOTOS_SHOT")) {
    std::string error;
    EXPECT_TRUE(engine::WriteScreenshot(shot, kWidth, kHeight, error)) << error;
  }
}

}  // namespace
