/*
 * Dresses a pedestrian at random but repeatably. One generator, seeded from the object's slot and
 * position, is drawn from in a fixed order during Awake, which sets the body's skin colour and the
 * scale and stores the choices for clothes and hat. Start then puts the stored colours on
 * renderers hanging under the named bones and adds the hat, so the bones have to exist by then. A
 * bone that is not found is skipped without an error.
 */
#include "game/world/PedestrianLook.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/character/HumanoidBody.h"

namespace game {
namespace {

using engine::Color;
using engine::HumanBodyBones;

constexpr std::array<Color, 5> kSkins{{{0.93f, 0.76f, 0.62f, 1},
                                       {0.82f, 0.62f, 0.46f, 1},
                                       {0.66f, 0.46f, 0.32f, 1},
                                       {0.47f, 0.32f, 0.22f, 1},
                                       {0.33f, 0.22f, 0.15f, 1}}};
constexpr std::array<Color, 8> kClothes{{{0.8f, 0.15f, 0.15f, 1},
                                         {0.15f, 0.3f, 0.7f, 1},
                                         {0.2f, 0.55f, 0.25f, 1},
                                         {0.9f, 0.75f, 0.2f, 1},
                                         {0.9f, 0.9f, 0.9f, 1},
                                         {0.15f, 0.15f, 0.17f, 1},
                                         {0.55f, 0.3f, 0.6f, 1},
                                         {0.95f, 0.5f, 0.15f, 1}}};

// Looks draw from a stream of their own, seeded by the object's slot and
// place: dressing a pedestrian must not shift the game's random sequence,
// or every fight and walk after a spawn would play out differently. Not by
// the slot's generation, which grows with every game the process has run:
// a second game then dressed the same pedestrians otherwise, at other
// sizes, and played out differently from the first.
class LookDice {
public:
  explicit LookDice(const engine::GameObject& object) {
    const engine::Vector3 p = object.transform().position();
    // Positions count in hundredths, so x = 1.234 gives 123, and the same slot at the same place
    // gives the same look. The cast goes through a signed integer because turning a negative float
    // straight into an unsigned one is undefined.
    state_ = (static_cast<std::uint64_t>(object.Slot()) << 32) ^
             (static_cast<std::uint64_t>(static_cast<std::int64_t>(p.x * 100.0f)) << 20) ^
             static_cast<std::uint64_t>(static_cast<std::int64_t>(p.z * 100.0f));
  }
  // splitmix64: well mixed even from neighbouring seeds.
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Keeps the top 24 bits, as many as a float's significand holds, and divides by 2^24, so the
  // result is exact and stays below 1.
  float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24); }
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  template <std::size_t N>
  const Color& Pick(const std::array<Color, N>& palette) {
    return palette[static_cast<std::size_t>(Next() % N)];
  }

private:
  std::uint64_t state_;
};

// Searches depth first below `under`, which is not itself tested, and returns the first match or
// null.
engine::Transform* FindBone(engine::Transform& under, std::string_view name) {
  for (engine::Transform* child : under.children()) {
    if (child->gameObject().name() == name) return child;
    if (engine::Transform* found = FindBone(*child, name)) return found;
  }
  return nullptr;
}

// Recolours only renderers on the bone's direct children; one on the bone itself or deeper down is
// left alone.
void Paint(engine::Transform& root, HumanBodyBones bone, const Color& color) {
  engine::Transform* t = FindBone(root, engine::HumanBoneName(bone));
  if (t == nullptr) return;
  for (engine::Transform* child : t->children()) {
    if (auto* renderer = child->gameObject().GetComponent<engine::MeshRenderer>()) renderer->material.color = color;
  }
}

}  // namespace

void PedestrianLook::Fields(engine::FieldVisitor& v) {
  v("minScale", minScale);
  v("maxScale", maxScale);
  v("hatChance", hatChance);
}

void PedestrianLook::Awake() {
  LookDice dice(gameObject());
  // The order of the draws is part of the look: adding, removing or swapping one changes
  // everything picked after it.
  if (auto* body = GetComponent<HumanoidBody>()) body->color = dice.Pick(kSkins);
  // One factor serves all three axes, so proportions hold; a draw of 0.5 between 0.92 and 1.08
  // gives 1.0.
  transform().SetLocalScale(engine::Vector3(dice.Range(minScale, maxScale)));
  hat_ = dice.Unit() < hatChance;
  shirt_ = dice.Pick(kClothes);
  trousers_ = dice.Pick(kClothes);
  hatColor_ = dice.Pick(kClothes);
}

void PedestrianLook::Start() {
  engine::Transform& root = transform();
  for (HumanBodyBones bone :
       {HumanBodyBones::Spine, HumanBodyBones::Chest, HumanBodyBones::LeftUpperArm, HumanBodyBones::RightUpperArm}) {
    Paint(root, bone, shirt_);
  }
  for (HumanBodyBones bone : {HumanBodyBones::Hips, HumanBodyBones::LeftUpperLeg, HumanBodyBones::RightUpperLeg,
                              HumanBodyBones::LeftLowerLeg, HumanBodyBones::RightLowerLeg}) {
    Paint(root, bone, trousers_);
  }
  engine::Transform* head = FindBone(root, engine::HumanBoneName(HumanBodyBones::Head));
  if (!hat_ || head == nullptr) return;
  // As a child of the head the hat follows it, and its offset and size scale with the pedestrian.
  engine::GameObject* hat = engine::GameObject::Create("Hat", head);
  hat->transform().SetLocalPosition({0.0f, 0.27f, 0.0f});
  hat->transform().SetLocalScale({0.3f, 0.06f, 0.3f});
  auto* renderer = hat->AddComponent<engine::MeshRenderer>();
  renderer->mesh = "Cylinder";
  renderer->material.color = hatColor_;
}

}  // namespace game
