/*
 * Turns the enabled mesh renderers, text meshes and particle effects into OpenGL draws, one frame
 * per Render call. Initialise must succeed first, since it creates the programs, buffers and
 * textures that the passes bind by name. Render refreshes the font atlas, draws the shadow map
 * around the main camera, runs DrawCamera for each camera and ends with the overlays at output
 * size. Gather refills the shared batches_ and order_ for one pass at a time, so its result must
 * be drawn before the next Gather. The passes also share GL state, and several rely on what the
 * one before left set.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextMesh.h"

namespace engine {
namespace {

// Twenty floats, 80 bytes: a 4x4 matrix (16) followed by a colour (4). It has to match the layout
// of Instance, because DrawInstances uploads that struct as raw bytes.
constexpr GLsizei kInstanceStride = sizeof(float) * 20;

void SetVec3(const GlShader& s, const char* name, const Vector3& v) { glUniform3f(s.Uniform(name), v.x, v.y, v.z); }
void SetMat4(const GlShader& s, const char* name, const glm::mat4& m) {
  glUniformMatrix4fv(s.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace

Renderer::Renderer() = default;

// Needs the context to be current still. Names that were never generated are 0, which the glDelete
// calls ignore, so this also works after Initialise has returned early.
Renderer::~Renderer() {
  const GLuint buffers[] = {instanceBuffer_, particleCorners_, particleInstances_, quadBuffer_, quadIndices_};
  glDeleteBuffers(5, buffers);
  const GLuint vaos[] = {emptyVao_, particleVao_, quadVao_};
  glDeleteVertexArrays(3, vaos);
  glDeleteTextures(1, &atlas_);
  glDeleteTextures(1, &shadowMap_);
  glDeleteFramebuffers(1, &shadowFramebuffer_);
}

bool Renderer::Initialise() {
  // Build stands to the left of && in the lines below, so every program is still built after one
  // has failed and a single run reports all the broken ones.
  bool ok = lit_.Build("lit", shaders::kLitVertex, shaders::kLitFragment);
  ok = depth_.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment) && ok;
  ok = sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment) && ok;
  ok = particles_.Build("particles", shaders::kParticleVertex, shaders::kParticleFragment) && ok;
  ok = glyphs_.Build("glyphs", shaders::kGlyphVertex, shaders::kGlyphFragment) && ok;
  if (!ok) return false;

  glGenBuffers(1, &instanceBuffer_);
  cache_.SetInstanceBuffer(instanceBuffer_);
  // The core profile refuses to draw without a bound vertex array, even when a shader reads no
  // attributes. The sky pass binds this empty one.
  glGenVertexArrays(1, &emptyVao_);

  // Particles: a unit quad of corners, and per-particle centre+size, colour.
  glGenVertexArrays(1, &particleVao_);
  // A vertex array records, for each attribute, the buffer bound at the moment of
  // glVertexAttribPointer. The corner and instance buffers must therefore each be bound just
  // before their own pointers are set.
  glBindVertexArray(particleVao_);
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glGenBuffers(1, &particleCorners_);
  glBindBuffer(GL_ARRAY_BUFFER, particleCorners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &particleInstances_);
  glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
  glEnableVertexAttribArray(1);
  // One particle is 8 floats, 32 bytes: centre and size at byte 0, colour at byte 16.
  // DrawParticles writes them in this order. Divisor 1 advances these attributes once per
  // particle, while the corners advance per vertex.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(4 * sizeof(float)));
  glVertexAttribDivisor(2, 1);

  glGenVertexArrays(1, &quadVao_);
  glBindVertexArray(quadVao_);
  glGenBuffers(1, &quadBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<void*>(offsetof(QuadVertex, color)));
  // Only the name is made here. DrawQuads fills the index buffer on first use, when its capacity
  // is still 0.
  glGenBuffers(1, &quadIndices_);
  glBindVertexArray(0);

  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // The default minifying filter expects mipmaps, and none are created, so without this line the
  // texture would be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);

  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, sampling through a sampler2DShadow yields the result of the depth test
  // instead of the stored depth: 1 where the reference is less than or equal to the map's value,
  // so lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  // The framebuffer has a depth attachment and no colour one. In GL 3.3 it would count as
  // incomplete if the draw and read buffers still named a colour attachment.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

GLuint Renderer::RenderTextureOf(std::string_view name) const {
  const RenderTarget* t = cache_.FindTarget(name);
  return t ? t->color : 0;
}

// Shadows come first because the pass changes framebuffer, viewport and order_, all of which are
// set again for the cameras. Overlays come last, on the default framebuffer at full output size,
// so the render scale does not affect their resolution.
void Renderer::Render(int outputWidth, int outputHeight, float renderScale) {
  stats_ = RenderStats{};
  ++frames_;
  if (frames_ % 300 == 0) cache_.CollectGarbage();
  cache_.CollectPictures();
  UploadAtlas();

  Camera* main = Camera::main();
  DirectionalLight* light = DirectionalLight::Active();
  // Reset every frame, so that a map left from an earlier frame is not sampled once the main
  // camera or the light is gone or shadows are switched off.
  shadowsReady_ = false;
  if (main != nullptr && light != nullptr && light->shadows) {
    Gather(main, true);
    ShadowPass(*main, *light);
  }

  // For a 1280x720 output, a scale of 0.5 gives a 640x360 scene, and 0.1 is raised to 0.25, giving
  // 320x180. The lower bound of 1 pixel covers a zero-sized output.
  const float scale = std::clamp(renderScale, 0.25f, 2.0f);
  const int sceneWidth = std::max(1, static_cast<int>(static_cast<float>(outputWidth) * scale));
  const int sceneHeight = std::max(1, static_cast<int>(static_cast<float>(outputHeight) * scale));
  const bool scaled = sceneWidth != outputWidth || sceneHeight != outputHeight;
  // Without scaling the scene goes straight to framebuffer 0 and the blit below is skipped.
  const GLuint screen = scaled ? cache_.Target("#scene", sceneWidth, sceneHeight).framebuffer : 0;

  glBindFramebuffer(GL_FRAMEBUFFER, screen);
  glViewport(0, 0, sceneWidth, sceneHeight);
  // glClear obeys the scissor box, so the test has to be off for the whole target to be wiped. The
  // clear also leaves a black picture when no camera draws to the screen.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  Camera::AllCameras(cameras_);
  for (Camera* camera : cameras_) {
    ++stats_.cameras;
    if (camera->targetTexture.empty()) {
      DrawCamera(*camera, sceneWidth, sceneHeight, screen);
    } else {
      const int w = std::clamp(static_cast<int>(camera->textureSize.x), 1, 4096);
      const int h = std::clamp(static_cast<int>(camera->textureSize.y), 1, 4096);
      DrawCamera(*camera, w, h, cache_.Target(camera->targetTexture, w, h).framebuffer);
    }
  }
  // The blit is limited by the scissor box too, which DrawCamera has switched off again by now.
  // Only colour is copied, as linear filtering is not allowed for depth.
  if (scaled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, outputWidth, outputHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, outputWidth, outputHeight);
  glDisable(GL_SCISSOR_TEST);
  for (const Overlay& overlay : overlays_) overlay(*this, outputWidth, outputHeight);
}

// Returns at once while the version is unchanged, so callers may invoke it before any draw that
// samples the atlas. An upload leaves the atlas bound on the active texture unit, so it must come
// before the caller binds its own texture.
void Renderer::UploadAtlas() {
  FontAtlas& atlas = FontAtlas::Shared();
  if (atlas.version() == atlasVersion_) return;
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // Rows hold one byte per pixel with no padding, whereas GL assumes rows aligned to 4 bytes. The
  // default is put back afterwards for other uploads.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, FontAtlas::kSize, FontAtlas::kSize, GL_RED, GL_UNSIGNED_BYTE,
                  atlas.pixels().data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  atlasVersion_ = atlas.version();
}

// Sorts the enabled renderers into batches that can each go out as one instanced draw, and lists
// them in order_ in drawing order. With castersOnly it keeps shadow casters on the camera's
// layers, skips view culling and treats see-through materials as opaque.
void Renderer::Gather(const Camera* camera, bool castersOnly) {
  // Batches are emptied but stay in the map, so their vectors keep their capacity between passes.
  // An empty instance list then marks a batch not yet used in this pass.
  for (auto& [key, batch] : batches_) batch.instances.clear();
  order_.clear();
  const Vector3 eye = camera ? camera->transform().position() : Vector3(0.0f);
  // The view volume's six planes (Gribb-Hartmann), for dropping what the
  // camera cannot see; shadow casters outside the view still cast.
  glm::vec4 planes[6];
  const glm::mat4 vp = camera ? camera->viewProjectionMatrix() : glm::mat4(1.0f);
  // glm matrices are indexed column first, so a row is gathered across the four columns. For i = 0
  // the planes come from -w <= x <= w in clip space: w + row is the left one and w - row the
  // right, both positive on the inside.
  for (int i = 0; i < 3; ++i) {
    const glm::vec4 row(vp[0][i], vp[1][i], vp[2][i], vp[3][i]);
    const glm::vec4 w(vp[0][3], vp[1][3], vp[2][3], vp[3][3]);
    planes[2 * i] = w + row;
    planes[2 * i + 1] = w - row;
  }
  const bool cull = camera != nullptr && !castersOnly;
  for (MeshRenderer* r : MeshRenderer::Enabled()) {
    if (r->IsDestroyed()) continue;  // hidden from the moment it is destroyed
    GameObject& go = r->gameObject();
    if (camera && !camera->DrawsLayer(go.layer())) continue;
    if (castersOnly && !r->castShadows) continue;
    const MeshPtr& mesh = r->ResolvedMesh();
    if (!mesh || mesh->indices.empty()) continue;
    const glm::mat4& model = go.transform().localToWorldMatrix();
    if (cull) {
      // The test uses a sphere around the mesh's box: half the box diagonal times the longest axis
      // scale. A 2x2x2 box scaled by (1, 3, 1) has a half diagonal of about 1.73 and so a radius
      // of about 5.2.
      const Vector3 centre = Vector3(model * glm::vec4((mesh->boundsMin + mesh->boundsMax) * 0.5f, 1.0f));
      const float scale =
          std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
      const float radius = glm::length(mesh->boundsMax - mesh->boundsMin) * 0.5f * scale;
      bool outside = false;
      for (const glm::vec4& p : planes) {
        // The planes are not normalised, so the radius is multiplied by the normal's length
        // instead. A mesh is dropped once its sphere lies wholly behind one plane; one that
        // touches the plane is kept.
        if (glm::dot(Vector3(p), centre) + p.w < -radius * glm::length(Vector3(p))) {
          outside = true;
          break;
        }
      }
      if (outside) continue;
    }
    const Material& m = r->material;
    const GLuint texture = m.texture.empty() ? 0 : cache_.TextureFor(m.texture);
    // Whatever DrawBatches sets per draw must be part of the key. The colour is not, because it
    // travels with each instance, so differently tinted copies of a mesh share a batch.
    const BatchKey key{mesh->id, texture, !castersOnly && m.transparent(), r->receiveShadows};
    Batch& batch = batches_[key];
    if (batch.instances.empty()) {
      batch.mesh = mesh;
      batch.texture = texture;
      batch.transparent = key.transparent;
      batch.receiveShadows = key.receiveShadows;
      // Storing the address is valid because unordered_map never moves its elements, even when
      // later insertions rehash it.
      order_.push_back(&batch);
    }
    batch.instances.push_back({model, m.color});
  }
  // Opaque first; see-through batches far to near, each sorted inside too.
  for (Batch* b : order_) {
    if (!b->transparent) continue;
    // The fourth column of the model matrix is the object's position. Batches are ordered by their
    // farthest instance and are not interleaved: with A at distances 10 and 2 and B at 6, the
    // order is A's 10, A's 2, then B's 6.
    auto distance = [&](const Instance& i) { return glm::length(Vector3(i.model[3]) - eye); };
    std::sort(b->instances.begin(), b->instances.end(),
              [&](const Instance& a, const Instance& c) { return distance(a) > distance(c); });
    // front() exists because a batch enters order_ only when it is about to receive its first
    // instance.
    b->sortDistance = distance(b->instances.front());
  }
  // Two opaque batches compare as equal, so the stable sort leaves them in the order they were
  // gathered.
  std::stable_sort(order_.begin(), order_.end(), [](const Batch* a, const Batch* b) {
    if (a->transparent != b->transparent) return !a->transparent;
    return a->transparent && a->sortDistance > b->sortDistance;
  });
}

// Draws one batch with whichever program the caller has bound; the shadow pass and the colour pass
// both use it. It counts draw calls for both, while the instance and batch counts come from
// DrawBatches alone.
void Renderer::DrawInstances(const Batch& batch) {
  const GpuMesh& g = cache_.MeshFor(batch.mesh);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Orphaning the buffer lets the driver keep the previous draw's data.
  const GLsizeiptr bytes = static_cast<GLsizeiptr>(batch.instances.size() * sizeof(Instance));
  glBufferData(GL_ARRAY_BUFFER, bytes, batch.instances.data(), GL_STREAM_DRAW);
  // A mat4 attribute takes four locations, one per column, here 3 to 6 at bytes 0, 16, 32 and 48;
  // the colour follows at 64. The pointers go into the mesh's own vertex array, so that array must
  // be bound first.
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<void*>(column * 4 * sizeof(float)));
  }
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, kInstanceStride, reinterpret_cast<void*>(16 * sizeof(float)));
  glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(batch.instances.size()));
  ++stats_.drawCalls;
}

// Renders the casters left in order_ by Gather(main, true) into the shadow map and keeps the
// matrix for DrawBatches. All cameras share this map, though it is placed around the main one.
void Renderer::ShadowPass(const Camera& main, const DirectionalLight& light) {
  const Vector3 towards = glm::normalize(light.transform().forward());
  // Half the side of the square the map covers. A shadowDistance of 100 gives 50, so the square is
  // 100 units wide, centred 40 units ahead of the camera, and one texel spans about 0.05 units.
  const float extent = std::max(5.0f, light.shadowDistance) * 0.5f;
  Vector3 centre = main.transform().position() + main.transform().forward() * extent * 0.8f;
  // lookAt cannot build a basis when the up vector is parallel to the view direction, so a nearly
  // vertical light uses the z axis instead.
  const Vector3 up = std::abs(towards.y) > 0.95f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  glm::mat4 view = glm::lookAt(centre - towards * 200.0f, centre, up);
  // Snap the centre to whole shadow texels so edges do not crawl as the
  // camera moves.
  const float texel = 2.0f * extent / static_cast<float>(shadowSize_);
  // This is the world origin in light space. Moving it to a texel boundary keeps the texel grid
  // fixed to the world while the light's direction holds: with a texel of 0.05, an x of 1.23
  // becomes 1.20 and the view shifts by -0.03.
  glm::vec4 origin = view * glm::vec4(0, 0, 0, 1);
  const glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
  view = glm::translate(glm::mat4(1.0f), Vector3(snapped - glm::vec2(origin), 0.0f)) * view;
  // The eye sits 200 units back from the centre, so near 1 and far 400 take in casters from 199
  // units before the centre to 200 beyond it.
  lightViewProj_ = glm::ortho(-extent, extent, -extent, extent, 1.0f, 400.0f) * view;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Both sides of each triangle are drawn, so open or single-sided meshes cast a shadow whichever
  // way they face the light.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths slightly away from the light, so that surfaces do not shadow
  // themselves through rounding. The lit shader subtracts a small bias of its own as well.
  glPolygonOffset(2.0f, 4.0f);
  depth_.Use();
  SetMat4(depth_, "uViewProj", lightViewProj_);
  for (const Batch* b : order_) DrawInstances(*b);
  glDisable(GL_POLYGON_OFFSET_FILL);
  shadowsReady_ = true;
}

// Draws one camera's view in a fixed order: sky, opaque, see-through, text, world overlays,
// particles. Later steps blend over earlier ones and test against the depth that the opaque
// batches wrote.
void Renderer::DrawCamera(Camera& camera, int targetWidth, int targetHeight, GLuint framebuffer) {
  const Vector4& r = camera.viewportRect;
  // The rectangle holds fractions of the target, with z and w as width and height. (0.5, 0, 0.5,
  // 1) on 1280x720 becomes x 640, y 0, 640 wide and 720 high: the right half.
  const int x = static_cast<int>(r.x * static_cast<float>(targetWidth)),
            y = static_cast<int>(r.y * static_cast<float>(targetHeight));
  const int w = std::max(1, static_cast<int>(r.z * static_cast<float>(targetWidth)));
  const int h = std::max(1, static_cast<int>(r.w * static_cast<float>(targetHeight)));
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(x, y, w, h);
  // The viewport does not limit glClear, but the scissor box does. Without it, a camera covering
  // part of the target would erase what the others had drawn.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  const RenderEnvironment* env = RenderEnvironment::Active();
  const Color& bg = camera.backgroundColor;
  glClearColor(bg.x, bg.y, bg.z, bg.w);
  // glClear leaves depth untouched while depth writes are masked off.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera.clearToSky) DrawSky(camera, env);

  Gather(&camera, false);
  const DirectionalLight* light = DirectionalLight::Active();
  DrawBatches(camera, light, env);
  DrawTextMeshes(camera);
  for (const WorldOverlay& overlay : worldOverlays_) overlay(*this, camera);
  DrawParticles(camera);
  // The next camera's clear, the final blit and the overlays depend on this state being restored.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Fills the view behind everything else without touching depth. With no active environment, a
// default-constructed one supplies the colours. Depth testing stays off on return; DrawBatches
// turns it on again.
void Renderer::DrawSky(const Camera& camera, const RenderEnvironment* env) {
  const RenderEnvironment fallback;
  const RenderEnvironment& e = env ? *env : fallback;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  sky_.Use();
  SetMat4(sky_, "uInvViewProj", glm::inverse(camera.viewProjectionMatrix()));
  SetVec3(sky_, "uCameraPos", camera.transform().position());
  SetVec3(sky_, "uTop", Vector3(e.skyTop));
  SetVec3(sky_, "uHorizon", Vector3(e.skyHorizon));
  SetVec3(sky_, "uGround", Vector3(e.groundBelow));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glDepthMask(GL_TRUE);
}

void Renderer::DrawBatches(const Camera& camera, const DirectionalLight* light, const RenderEnvironment* env) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The view mirrors z, so faces that run counter-clockwise in the world
  // arrive clockwise on screen.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  lit_.Use();
  SetMat4(lit_, "uViewProj", camera.viewProjectionMatrix());
  SetMat4(lit_, "uLightViewProj", lightViewProj_);
  SetVec3(lit_, "uCameraPos", camera.transform().position());
  // The shader wants the direction towards the light, the reverse of the light's forward. Without
  // a light, a fixed direction from above and dimmer constants keep the scene visible.
  const Vector3 towardsLight =
      light ? -glm::normalize(light->transform().forward()) : glm::normalize(Vector3(0.3f, 1.0f, 0.2f));
  SetVec3(lit_, "uLightDir", towardsLight);
  SetVec3(lit_, "uLightColor", light ? Vector3(light->color) * light->intensity : Vector3(0.8f));
  SetVec3(lit_, "uAmbient", light ? Vector3(light->ambient) : Vector3(0.4f));
  const bool fog = env && env->fog;
  SetVec3(lit_, "uFogColor", env ? Vector3(env->fogColor) : Vector3(0.7f));
  // A density of 0 makes the shader's fog factor exp(0) = 1, which leaves colours unchanged, so no
  // separate fog switch is needed.
  glUniform1f(lit_.Uniform("uFogDensity"), fog ? env->fogDensity : 0.0f);
  glUniform1f(lit_.Uniform("uShadowStrength"), light ? light->shadowStrength : 0.0f);
  glUniform1i(lit_.Uniform("uTexture"), 0);
  // The two samplers differ in type and GL rejects a draw in which such samplers share a unit, so
  // the shadow map keeps unit 1 even when shadows are off. Unit 0 is made active again for the
  // texture binds in the loop.
  glUniform1i(lit_.Uniform("uShadowMap"), 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glActiveTexture(GL_TEXTURE0);
  for (const Batch* b : order_) {
    stats_.instances += static_cast<int>(b->instances.size());
    ++stats_.batches;
    if (b->transparent) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // See-through surfaces are still hidden by opaque ones but write no depth, so they do not
      // block whatever is blended behind or after them.
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    glUniform1i(lit_.Uniform("uUseTexture"), b->texture != 0);
    glUniform1i(lit_.Uniform("uShadows"), shadowsReady_ && b->receiveShadows);
    glBindTexture(GL_TEXTURE_2D, b->texture);
    DrawInstances(*b);
  }
  // Text and particle quads are drawn after this and must show whichever way they face.
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
}

// Draws particles as quads facing the camera, in at most two instanced calls: first the ordinary
// blended effects, then the additive ones, since the blend function cannot change within a draw.
// They are not sorted by distance.
void Renderer::DrawParticles(const Camera& camera) {
  const glm::mat4 view = camera.worldToCameraMatrix();
  // Rows of the view's rotation are the camera's axes in the world.
  const Vector3 right(view[0][0], view[1][0], view[2][0]);
  const Vector3 up(view[0][1], view[1][1], view[2][1]);
  particles_.Use();
  SetMat4(particles_, "uViewProj", camera.viewProjectionMatrix());
  SetVec3(particles_, "uRight", right);
  SetVec3(particles_, "uUp", up);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(particleVao_);
  for (const bool additive : {false, true}) {
    particleData_.clear();
    for (const ParticleEffect* e : ParticleEffect::Enabled()) {
      if (e->IsDestroyed() || e->preset().additive != additive || !camera.DrawsLayer(e->gameObject().layer())) continue;
      for (const ParticleEffect::Particle& p : e->particles()) {
        const Color c = e->ColorOf(p);
        particleData_.insert(particleData_.end(),
                             {p.position.x, p.position.y, p.position.z, e->SizeOf(p), c.x, c.y, c.z, c.w});
      }
    }
    if (particleData_.empty()) continue;
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleData_.size() * sizeof(float)), particleData_.data(),
                 GL_STREAM_DRAW);
    // Eight floats make one particle, so 24 floats are 3 instances of the six-corner quad.
    const GLsizei count = static_cast<GLsizei>(particleData_.size() / 8);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
    stats_.particles += count;
    ++stats_.drawCalls;
  }
  glDepthMask(GL_TRUE);
}

// Appends bottom left, bottom right, top right, top left. DrawQuads' index pattern relies on this
// order going round the quad.
void Renderer::AppendQuad(std::vector<QuadVertex>& out, const Vector3& origin, const Vector3& right, const Vector3& up,
                          const GlyphQuad& q) {
  // Atlas rows run downwards, so the quad's top takes uvMin.y.
  out.push_back({origin + right * q.min.x + up * q.min.y, {q.uvMin.x, q.uvMax.y}, q.color});
  out.push_back({origin + right * q.max.x + up * q.min.y, {q.uvMax.x, q.uvMax.y}, q.color});
  out.push_back({origin + right * q.max.x + up * q.max.y, {q.uvMax.x, q.uvMin.y}, q.color});
  out.push_back({origin + right * q.min.x + up * q.max.y, {q.uvMin.x, q.uvMin.y}, q.color});
}

// Collects the glyphs of all visible text meshes in world space and draws them in one call.
void Renderer::DrawTextMeshes(const Camera& camera) {
  quadData_.clear();
  const glm::mat4 view = camera.worldToCameraMatrix();
  const Vector3 cameraRight(view[0][0], view[1][0], view[2][0]);
  const Vector3 cameraUp(view[0][1], view[1][1], view[2][1]);
  for (TextMesh* t : TextMesh::Enabled()) {
    if (t->IsDestroyed() || !camera.DrawsLayer(t->gameObject().layer())) continue;
    const TextLayoutResult& layout = t->Layout();
    const Transform& tr = t->transform();
    const Vector3 scale = tr.lossyScale();
    // The text reads correctly when looked at along the object's forward.
    const Vector3 right = t->faceCamera ? cameraRight : tr.right() * scale.x;
    const Vector3 up = t->faceCamera ? cameraUp : tr.up() * scale.y;
    for (const GlyphQuad& q : layout.quads) AppendQuad(quadData_, tr.position(), right, up, q);
  }
  // Runs after all the Layout calls, so any atlas change they cause reaches the texture before the
  // glyphs are drawn.
  UploadAtlas();
  if (quadData_.empty()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  stats_.glyphs += static_cast<int>(quadData_.size() / 4);
  DrawQuads(quadData_, camera.viewProjectionMatrix());
  glDepthMask(GL_TRUE);
}

// Blending and depth state are left to the caller. Vertices must come in fours; a remainder is not
// drawn.
void Renderer::DrawQuads(const std::vector<QuadVertex>& vertices, const glm::mat4& matrix, GLuint texture) {
  if (vertices.empty()) return;
  UploadAtlas();
  const std::size_t quads = vertices.size() / 4;
  // The element buffer binding is stored in the vertex array, so the array has to be bound before
  // the index buffer is.
  glBindVertexArray(quadVao_);
  if (quads > quadIndexCapacity_) {
    // Indices depend only on the quad count, so they are rebuilt just when it outgrows the buffer,
    // at least doubling: needing 120 with room for 100 makes room for 200. Quad 1 gets 4, 5, 6 and
    // 4, 6, 7.
    quadIndexCapacity_ = std::max<std::size_t>(quads, quadIndexCapacity_ * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(quadIndexCapacity_ * 6);
    for (std::uint32_t q = 0; q < quadIndexCapacity_; ++q) {
      const std::uint32_t b = q * 4;
      indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glyphs_.Use();
  SetMat4(glyphs_, "uMatrix", matrix);
  glUniform1i(glyphs_.Uniform("uAtlas"), 0);
  glUniform1i(glyphs_.Uniform("uCoverage"), texture == 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture != 0 ? texture : atlas_);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
  glBindVertexArray(0);
}

}  // namespace engine
