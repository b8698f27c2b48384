/*
 * Checks render components by their state alone, with no GL context: particle effects, terrain,
 * mesh renderers and text meshes, and last a whole scene built from its file. Tests create objects
 * in the runtime, advance it with Step and then read particles, heights, resolved meshes or the
 * captured log. Effects go through MakeEffect, because an effect reads its name when it wakes.
 */
#include "engine/core/Random.h"
#include "engine/core/SceneFile.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Terrain.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UiRegistration.h"
#include "tests/engine/render/RenderTestSupport.h"

using engine::GameObject;
using engine::ParticleEffect;

namespace {

class RenderComponentsTest : public rendertest::RenderRuntimeTest {
protected:
  ParticleEffect* MakeEffect(const char* effect) {
    // Fields are set before Awake, as a content file would.
    GameObject* go = GameObject::Create(effect);
    // On an active object AddComponent would wake the effect at once, before its name is set.
    // Switching the object off first delays that until SetActive(true).
    go->SetActive(false);
    auto* e = go->AddComponent<ParticleEffect>();
    e->effect = effect;
    go->SetActive(true);
    return e;
  }
};

TEST_F(RenderComponentsTest, EveryEffectHasAPresetAndLoopingOnesKeepEmitting) {
  for (const char* name : {"Fire", "Smoke", "Sparks", "Blood", "Explosion", "WaterSpray"}) {
    engine::ParticlePreset p;
    ASSERT_TRUE(ParticleEffect::FindPreset(name, p)) << name;
    // A preset may emit steadily, in one burst or both; with neither it would never show a
    // particle.
    EXPECT_GT(p.rate + static_cast<float>(p.burst), 0.0f) << name;
  }
  ParticleEffect* fire = MakeEffect("Fire");
  Step(120);
  EXPECT_TRUE(fire->isPlaying());
  EXPECT_GT(fire->particles().size(), 10u);
  // Two seconds of steady emission must still respect the preset's cap.
  EXPECT_LE(fire->particles().size(), static_cast<std::size_t>(fire->preset().maxParticles));
}

TEST_F(RenderComponentsTest, OneShotEffectsBurstThenDieOut) {
  ParticleEffect* boom = MakeEffect("Explosion");
  const engine::ParticlePreset& p = boom->preset();
  // Nothing has been stepped yet, so the burst happens on waking. It is cut to maxParticles when
  // the preset asks for more.
  EXPECT_EQ(boom->particles().size(), static_cast<std::size_t>(std::min(p.burst, p.maxParticles)));
  Step(120);  // two seconds: longer than any explosion particle lives
  EXPECT_FALSE(boom->isPlaying());
  EXPECT_FALSE(boom->isAlive());
}

TEST_F(RenderComponentsTest, ParticlesFadeAndStopWhenTimeIsPaused) {
  ParticleEffect* smoke = MakeEffect("Smoke");
  Step(30);
  const std::size_t count = smoke->particles().size();
  ASSERT_GT(count, 0u);
  const engine::Vector3 before = smoke->particles().front().position;
  runtime_.time().timeScale = 0.0f;
  Step(30);
  // With a time scale of 0 the 30 steps must neither add, remove nor move a particle; the exact
  // comparison of positions is intended.
  EXPECT_EQ(smoke->particles().size(), count);
  EXPECT_EQ(smoke->particles().front().position, before);
  const ParticleEffect::Particle& p = smoke->particles().front();
  // The two particles differ only in the third field, 0.0 against 0.9, and the later one must have
  // the lower alpha.
  EXPECT_GT(smoke->ColorOf({p.position, p.velocity, 0.0f, 1.0f}).w,
            smoke->ColorOf({p.position, p.velocity, 0.9f, 1.0f}).w);
}

TEST_F(RenderComponentsTest, EffectsNeverDrawFromTheGamesRandomSequence) {
  engine::Random::Seed(42);
  // The first number after seeding is noted, then the seed is set again. If the effect drew even
  // one number from this sequence, the last line would get the second one instead.
  const float expected = engine::Random::Range(0.0f, 1.0f);
  engine::Random::Seed(42);
  MakeEffect("Sparks");
  Step(10);
  EXPECT_EQ(engine::Random::Range(0.0f, 1.0f), expected);
}

TEST_F(RenderComponentsTest, UnknownEffectIsAnErrorNamingTheObject) {
  MakeEffect("Confetti");
  EXPECT_TRUE(log_.Contains("ParticleEffect on 'Confetti': unknown effect 'Confetti'"));
}

TEST_F(RenderComponentsTest, TerrainIsFlatInTheTownAndMatchesItsHeights) {
  GameObject* go = GameObject::Create("Terrain");
  go->transform().SetPosition({0, -0.1f, 0});
  auto* t = go->AddComponent<engine::Terrain>();
  // The ground is flat at this point, so the sample is just the object's own y of -0.1.
  EXPECT_FLOAT_EQ(t->SampleHeight({10, 0, 20}), -0.1f);
  const float far = t->GeneratedHeight(180.0f, 170.0f);
  EXPECT_GT(far, 0.5f);
  // On a grid sample the sampled height is the generated one.
  const float cell = t->size.x / static_cast<float>(t->resolution);
  // Sample 90 along x and 88 along z, counted from the corner at minus half the size. The cell
  // width comes from size.x and serves both axes, so this relies on a square terrain.
  const float x = -t->size.x * 0.5f + cell * 90, z = -t->size.y * 0.5f + cell * 88;
  // GeneratedHeight is relative to the terrain object while SampleHeight is in world space, hence
  // the 0.1 taken off.
  EXPECT_NEAR(t->SampleHeight({x, 0, z}), t->GeneratedHeight(x, z) - 0.1f, 1e-3f);
  auto* renderer = go->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_NE(renderer->ResolvedMesh(), nullptr);
  // A row of resolution cells has resolution + 1 vertices, since both ends count.
  EXPECT_EQ(renderer->ResolvedMesh()->positions.size(),
            static_cast<std::size_t>((t->resolution + 1) * (t->resolution + 1)));
}

TEST_F(RenderComponentsTest, MeshRendererFollowsItsMeshNameAndEnabledFlag) {
  GameObject* go = GameObject::Create("Crate");
  auto* r = go->AddComponent<engine::MeshRenderer>();
  EXPECT_EQ(r->ResolvedMesh(), engine::MeshLibrary::Get("Box"));
  r->mesh = "Sphere";
  // No step lies between the new name and this call, so the mesh is looked up again on demand.
  EXPECT_EQ(r->ResolvedMesh(), engine::MeshLibrary::Get("Sphere"));
  const auto& enabled = engine::MeshRenderer::Enabled();
  EXPECT_NE(std::find(enabled.begin(), enabled.end(), r), enabled.end());
  r->SetEnabled(false);
  // Disabling takes the renderer off the list immediately, without waiting for a frame.
  EXPECT_EQ(std::find(enabled.begin(), enabled.end(), r), enabled.end());
}

TEST_F(RenderComponentsTest, TextMeshIsCentredOnItsObject) {
  GameObject* go = GameObject::Create("Sign");
  auto* t = go->AddComponent<engine::TextMesh>();
  t->text = "Hero City";
  t->characterSize = 1.0f;
  const engine::TextLayoutResult& layout = t->Layout();
  ASSERT_FALSE(layout.quads.empty());
  float minX = 1e9f, maxX = -1e9f;
  for (const auto& q : layout.quads) minX = std::min(minX, q.min.x), maxX = std::max(maxX, q.max.x);
  // Left and right edges cancel out when the text is centred: -2 and 2 add up to 0. The tolerance
  // leaves room for the blank margins around glyphs.
  EXPECT_NEAR(minX + maxX, 0.0f, 0.2f);
  EXPECT_NEAR(layout.size.y, 1.0f, 1e-4f);
}

TEST_F(RenderComponentsTest, SandboxSceneLoadsAndItsBodiesFallOntoTheGround) {
  engine::RegisterUiComponents();
  engine::RegisterPhysicsComponents();
  engine::SceneBuilder builder("scenes/Sandbox", runtime_.scenes().activeScene());
  ASSERT_TRUE(builder.BuildAll());
  GameObject* crate = GameObject::Find("Bodies/Crate1");
  ASSERT_NE(crate, nullptr);
  const float startHeight = crate->transform().position().y;
  // Four seconds at 60 steps a second, enough to fall and settle.
  Step(240);
  // Fell, and came to rest on the ground's top face (y = 0.5) instead of through it.
  EXPECT_LT(crate->transform().position().y, startHeight - 1.0f);
  // The position is the crate's centre, so one resting on the surface stays above 0.5, and one
  // that sank through would be below it.
  EXPECT_GT(crate->transform().position().y, 0.5f);
  EXPECT_NE(engine::Camera::main(), nullptr);
  EXPECT_NE(engine::FindObjectOfType<engine::Terrain>(), nullptr);
  EXPECT_NE(engine::FindObjectOfType<engine::ParticleEffect>(), nullptr);
  EXPECT_GE(engine::MeshRenderer::Enabled().size(), 20u);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0) << (log_.Lines().empty() ? "" : log_.Lines().front().text);
}

}  // namespace
