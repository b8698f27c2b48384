/*
 * Pays the player gold for touching a pack of money or standing near it, then removes the pack.
 * Collisions and a repeating distance check both lead to PickUp, which does the paying, the sound
 * and the removal in one place. Start also sets the pack's lifetime.
 */
#include "game/jobs/MoneyPachka.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/character/ThirdPersonUserControl.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/AppInfo.h"

namespace game {
namespace {

constexpr int kPackGold = 100;
constexpr float kReach = 1.0f;

bool IsPlayersRoot(const engine::Collider* collider) {
  if (collider == nullptr) return false;
  const auto* control = collider->transform().root().gameObject().GetComponent<ThirdPersonUserControl>();
  // A root whose control is switched off does not count as the player, which matches the distance
  // check, where only enabled controls are looked at.
  return control != nullptr && control->enabled();
}

}  // namespace

void MoneyPachka::Start() {
  engine::Destroy(&gameObject(), 20.0f);
  // The distance check first runs after 2 seconds and then every 2 seconds, so a player standing
  // still beside the pack may wait that long.
  InvokeRepeating(
      "DoIt", [this] { DoIt(); }, 2.0f, 2.0f);
}

void MoneyPachka::DoIt() {
  for (const ThirdPersonUserControl* control : ThirdPersonUserControl::Enabled()) {
    if (glm::distance(control->transform().position(), transform().position()) < kReach) {
      PickUp();
      return;
    }
  }
}

void MoneyPachka::OnCollisionEnter(const engine::Collision& collision) {
  for (const engine::ContactPoint& contact : collision.contacts) {
    if (IsPlayersRoot(contact.otherCollider)) {
      PickUp();
      // One collision can list several contacts with the player, and stopping at the first one
      // pays once.
      return;
    }
  }
}

// A pack already taken this frame is hidden from every later touch.
void MoneyPachka::PickUp() {
  if (IsDestroyed() || gameObject().IsDestroyed()) return;
  AchievementsManager::AddGold(kPackGold);
  // The pack goes at once: the clink plays from a sound of its own.
  engine::AudioSource::PlayClipAtPoint(engine::AudioClip::Load("sounds/coins"), transform().position(),
                                       AppInfo::Instance().SoundVolume());
  engine::Destroy(&gameObject());
}

}  // namespace game
