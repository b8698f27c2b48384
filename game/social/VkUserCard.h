#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/social/SocialTypes.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// A card that shows one network user: name and photo. Photos are
// downloaded once per run and kept in a cache that all cards share.
class VkUserCard : public engine::Component {
public:
  using Picture = engine::PicturePtr;
  // The part of a photo a card shows: the network's photos are 200 pixels.
  static constexpr engine::Rect kPhotoRect{0.0f, 0.0f, 200.0f, 200.0f};
  static constexpr engine::Vector2 kPhotoPivot{0.5f, 0.5f};
  struct CachedPhoto {
    std::int64_t VKUserId = 0;
    Picture Img;  // none: the user has no photo
  };
  static inline std::vector<CachedPhoto> fImages;

  engine::Ref<engine::Text> t;
  engine::Ref<engine::Image> i;
  engine::Sprite noPhoto;

  void Fields(engine::FieldVisitor& v) override;

  const std::optional<engine::SocialUser>& Friend() const { return _friend; }
  // None hides the card; a user shows with name and photo.
  void SetFriend(std::optional<engine::SocialUser> user);
  // Shows `photo` on the card's image in place of what it showed; the
  // card's hold on the previous photo ends (the cache keeps its own).
  void setUpImage(Picture photo);

  // What the card shows now: a downloaded picture, or none for `noPhoto`.
  const Picture& shownPicture() const { return shown_; }
  bool showsNoPhoto() const { return !shown_; }

protected:
  // The label until a user is shown.
  void ShowPlaceholderLabel(std::string_view key);

  std::optional<engine::SocialUser> _friend;

private:
  void FetchPhoto(const engine::SocialUser& user);
  void ShowNoPhoto();

  Picture shown_;
};

}  // namespace game
