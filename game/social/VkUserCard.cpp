#include "game/social/VkUserCard.h"

#include <algorithm>
#include <any>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/social/SocialClient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/locale/XLocalization.h"
#include "game/social/VkIntegration.h"

namespace game {
namespace {

const VkUserCard::CachedPhoto* CachedFor(std::int64_t id) {
  const auto& cache = VkUserCard::fImages;
  const auto it = std::find_if(cache.begin(), cache.end(), [id](const auto& entry) { return entry.VKUserId == id; });
  return it == cache.end() ? nullptr : &*it;
}

void Remember(std::int64_t id, VkUserCard::Picture picture) {
  for (VkUserCard::CachedPhoto& entry : VkUserCard::fImages) {
    if (entry.VKUserId != id) continue;
    if (picture) entry.Img = std::move(picture);
    return;
  }
  VkUserCard::fImages.push_back({id, std::move(picture)});
}

}  // namespace

void VkUserCard::Fields(engine::FieldVisitor& v) {
  v("t", t);
  v("i", i);
  v("noPhoto", noPhoto);
}

void VkUserCard::ShowPlaceholderLabel(std::string_view key) {
  // A card that got its user before its first frame keeps the name.
  if (_friend) return;
  if (engine::Text* label = t.Get()) label->SetText(XLocalization::Get(key));
}

void VkUserCard::SetFriend(std::optional<engine::SocialUser> user) {
  _friend = std::move(user);
  if (!_friend) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  if (engine::Text* label = t.Get()) label->SetText(_friend->first_name + " " + _friend->last_name);
  FetchPhoto(*_friend);
}

void VkUserCard::FetchPhoto(const engine::SocialUser& user) {
  const CachedPhoto* cached = CachedFor(user.id);
  if (cached != nullptr && cached->Img) {
    setUpImage(cached->Img);
    return;
  }
  if (user.photo_200.empty()) {
    ShowNoPhoto();
    Remember(user.id, nullptr);
    return;
  }
  // Until the photo comes (or if it never does) the card must not show
  // the photo of the user it showed before.
  ShowNoPhoto();
  const engine::Ref<VkUserCard> self = this;
  VkClient().DownloadImage(
      user.photo_200,
      [self](const engine::SocialImageResult& result, const std::any& data) {
        VkUserCard* card = self.Get();
        const auto* id = std::any_cast<std::int64_t>(&data);
        // Late answers for a user the card no longer shows are dropped.
        if (card == nullptr || result.error || !result.picture || id == nullptr) return;
        if (!card->_friend || card->_friend->id != *id) return;
        card->setUpImage(result.picture);
        Remember(*id, result.picture);
      },
      std::any(user.id));
}

void VkUserCard::ShowNoPhoto() { setUpImage(nullptr); }

void VkUserCard::setUpImage(Picture photo) {
  // Releasing means letting go of our hold, never destroying the picture:
  // the cache and other cards may show the same photo. `noPhoto` is a
  // content sprite and is not ours to release.
  shown_ = std::move(photo);
  engine::Image* image = i.Get();
  if (image == nullptr) return;
  image->sprite = shown_ ? engine::Sprite::Create(shown_, kPhotoRect, kPhotoPivot) : noPhoto;
}

}  // namespace game
