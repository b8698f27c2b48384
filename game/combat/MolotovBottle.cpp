#include "game/combat/MolotovBottle.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

void MolotovBottle::Fields(engine::FieldVisitor& v) { v("fireTemplate", fireTemplate); }

void MolotovBottle::Start() { audio_ = GetComponent<engine::AudioSource>(); }

void MolotovBottle::OnCollisionEnter(const engine::Collision& /*collision*/) {
  // Several contacts may arrive in one step; the bottle breaks once.
  if (burst_) return;
  burst_ = true;
  const engine::Vector3 at = transform().position();
  fireTemplate.Instantiate(at, engine::kIdentityRotation);
  // The bottle goes at once, so its sound plays from where it broke.
  if (engine::AudioSource* audio = audio_.Get(); audio != nullptr && audio->clip()) {
    engine::AudioSource::PlayClipAtPoint(audio->clip(), at);
  }
  engine::Destroy(&gameObject());
}

}  // namespace game
