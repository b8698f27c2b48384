#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GlShader.h"
#include "engine/render/GpuCache.h"
#include "engine/render/RenderStats.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Camera;
class DirectionalLight;
class RenderEnvironment;

// A vertex of glyph and flat quads (text, UI rectangles).
struct QuadVertex {
  Vector3 position;
  Vector2 uv;
  Color color;
};

// Draws the scene of the current runtime with OpenGL 3.3 core: every
// enabled camera in depth order (into the screen or its target texture),
// sky, mesh renderers batched by mesh and texture into instanced calls, a
// shadow map from the directional light, fog, particles and 3D text; then
// the screen overlays (UI canvases). Needs a current GL context.
class Renderer {
public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // False (logged) when a program does not build.
  bool Initialise();
  // One frame into the default framebuffer of outputWidth x outputHeight;
  // the scene is drawn at renderScale of that and scaled up.
  void Render(int outputWidth, int outputHeight, float renderScale);
  const RenderStats& stats() const { return stats_; }

  // The colour texture a camera draws into (0 if none yet).
  GLuint RenderTextureOf(std::string_view name) const;

  // Screen overlays run after the scene, in the order added, with pixel
  // coordinates (origin bottom-left) of the output.
  using Overlay = std::function<void(Renderer&, int width, int height)>;
  void AddOverlay(Overlay overlay) { overlays_.push_back(std::move(overlay)); }
  // Draws quads (two triangles per four vertices) through `matrix`: with
  // texture 0 they sample the font atlas's coverage, else the texture's
  // colours.
  void DrawQuads(const std::vector<QuadVertex>& vertices, const glm::mat4& matrix, GLuint texture = 0);
  GpuCache& cache() { return cache_; }
  // Called inside each camera's pass, after opaque geometry: world-space
  // overlays such as world canvases.
  using WorldOverlay = std::function<void(Renderer&, const Camera&)>;
  void AddWorldOverlay(WorldOverlay overlay) { worldOverlays_.push_back(std::move(overlay)); }
  // Appends the four vertices of a glyph or flat quad.
  static void AppendQuad(std::vector<QuadVertex>& out, const Vector3& origin, const Vector3& right, const Vector3& up,
                         const GlyphQuad& quad);

private:
  struct Instance {
    glm::mat4 model;
    Color color;
  };
  struct Batch {
    MeshPtr mesh;
    GLuint texture = 0;
    bool transparent = false;
    bool receiveShadows = true;
    std::vector<Instance> instances;
    float sortDistance = 0.0f;
  };

  struct BatchKey {
    std::uint64_t mesh;
    GLuint texture;
    bool transparent;
    bool receiveShadows;
    bool operator==(const BatchKey&) const = default;
  };
  struct BatchKeyHash {
    std::size_t operator()(const BatchKey& k) const {
      return std::hash<std::uint64_t>{}(k.mesh * 0x9E3779B97F4A7C15ull ^ (std::uint64_t{k.texture} << 2) ^
                                        (k.transparent ? 1u : 0u) ^ (k.receiveShadows ? 2u : 0u));
    }
  };

  void Gather(const Camera* camera, bool castersOnly);
  void ShadowPass(const Camera& main, const DirectionalLight& light);
  void DrawCamera(Camera& camera, int targetWidth, int targetHeight, GLuint framebuffer);
  void DrawSky(const Camera& camera, const RenderEnvironment* env);
  void DrawBatches(const Camera& camera, const DirectionalLight* light, const RenderEnvironment* env);
  void DrawParticles(const Camera& camera);
  void DrawTextMeshes(const Camera& camera);
  void DrawInstances(const Batch& batch);
  void UploadAtlas();

  GpuCache cache_;
  GlShader lit_, depth_, sky_, particles_, glyphs_;
  GLuint instanceBuffer_ = 0;
  GLuint emptyVao_ = 0;
  GLuint particleVao_ = 0, particleCorners_ = 0, particleInstances_ = 0;
  GLuint quadVao_ = 0, quadBuffer_ = 0, quadIndices_ = 0;
  std::size_t quadIndexCapacity_ = 0;
  GLuint atlas_ = 0;
  std::uint64_t atlasVersion_ = 0;  // 0: never uploaded
  GLuint shadowMap_ = 0, shadowFramebuffer_ = 0;
  int shadowSize_ = 2048;
  glm::mat4 lightViewProj_{1.0f};
  bool shadowsReady_ = false;

  std::unordered_map<BatchKey, Batch, BatchKeyHash> batches_;
  std::vector<Batch*> order_;
  std::vector<Camera*> cameras_;
  std::vector<float> particleData_;
  std::vector<QuadVertex> quadData_;
  std::vector<Overlay> overlays_;
  std::vector<WorldOverlay> worldOverlays_;
  RenderStats stats_;
  std::int64_t frames_ = 0;
};

}  // namespace engine
