#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace game {

class CharParameters;

// A gun model that fires by itself while the character's animation holds
// "KickHand" (the punch clips drive it), every `intr` seconds, counting on
// the player's stock. The kinds below differ in stock, pellets and impact.
class GunController : public engine::Component {
public:
  engine::Ref<engine::GameObject> fire;  // muzzle flash
  engine::TemplateRef sparks;
  engine::TemplateRef blood;
  float t1 = 0.0f;
  bool is_on = false;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  float intr() const { return intr_; }
  virtual void On() { is_on = true; }
  virtual void Off() { is_on = false; }
  void Switch(bool on);
  void FireOff();

protected:
  explicit GunController(float intr) : intr_(intr) {}
  // The player's stock a shot takes from.
  virtual int& Counter(CharParameters& params) const = 0;
  // Takes one cartridge; false when the stock is spent.
  virtual bool TakeCartridge();
  // Whether the interval runs while the gun is silent, so the first shot
  // of a burst comes at once.
  virtual bool CountsWhileIdle() const { return true; }
  // Casts the shot's rays and deals their effect.
  virtual void Shoot(const engine::Vector3& origin, const engine::Vector3& direction);
  // One bullet ray: a character takes `damage`, the body is pushed.
  void Bullet(const engine::Vector3& origin, const engine::Vector3& direction, float damage, bool logHit);

  std::vector<engine::RaycastHit> hits_;

private:
  float intr_;
  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::AudioSource> audio_;
};

}  // namespace game
