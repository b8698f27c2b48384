#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Picture.h"
#include "engine/render/Gl.h"
#include "engine/render/Mesh.h"

namespace engine {

struct GpuMesh {
  GLuint vao = 0, vertices = 0, indices = 0;
  GLsizei indexCount = 0;
  std::weak_ptr<const Mesh> source;
};

struct RenderTarget {
  GLuint framebuffer = 0, color = 0, depth = 0;
  int width = 0, height = 0;
};

// GL objects made from CPU data on first use: meshes (with the per-instance
// attributes wired to the shared instance buffer), textures from content
// PNGs and from pictures made at run time, and named render targets for
// cameras that draw into a texture.
class GpuCache {
public:
  GpuCache() = default;
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  // The instance buffer every mesh VAO reads attributes 3..7 from.
  void SetInstanceBuffer(GLuint buffer) { instanceBuffer_ = buffer; }
  const GpuMesh& MeshFor(const MeshPtr& mesh);
  // 0 when the texture is missing (logged once).
  GLuint TextureFor(std::string_view path);
  // Uploaded on first use; freed by CollectPictures once nobody holds the
  // picture any more.
  GLuint TextureFor(const PicturePtr& picture);
  // Frees the textures of released pictures. Cheap enough for every
  // frame: a handful of photos at most.
  void CollectPictures();
  std::size_t pictureTextureCount() const { return pictures_.size(); }
  // Made or resized to the asked size.
  const RenderTarget& Target(const std::string& name, int width, int height);
  const RenderTarget* FindTarget(std::string_view name) const;
  // Drops meshes whose CPU side is gone (a rebuilt terrain).
  void CollectGarbage();

private:
  struct PictureTexture {
    GLuint texture = 0;
    std::weak_ptr<const Picture> source;
  };

  GLuint instanceBuffer_ = 0;
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  std::unordered_map<std::string, GLuint> textures_;
  std::unordered_map<std::uint64_t, PictureTexture> pictures_;
  std::unordered_map<std::string, RenderTarget> targets_;
};

}  // namespace engine
