/*
 * Creates GL objects the first time they are asked for and hands back the cached ones afterwards.
 * Meshes and pictures are keyed by id and hold a weak reference to their source, which lets the
 * two collect methods free what has expired. File textures and render targets are keyed by name
 * and keep their entries until the destructor. Creating and freeing need a current GL context, and
 * creating also changes the current bindings.
 */
#include "engine/render/GpuCache.h"

#include <stb_image.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

void DeleteMesh(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vertices);
  glDeleteBuffers(1, &m.indices);
}

void DeleteTarget(RenderTarget& t) {
  glDeleteFramebuffers(1, &t.framebuffer);
  glDeleteTextures(1, &t.color);
  glDeleteRenderbuffers(1, &t.depth);
}

// Image rows run top to bottom; uv v=0 is the top row.
GLuint UploadTexture(int width, int height, const unsigned char* rgba, GLint wrap) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows of four-byte pixels always meet GL's default four-byte row alignment, so odd widths need
  // no unpack setting.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  // This filter reads the mip levels; without glGenerateMipmap above, the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return texture;
}

}  // namespace

GpuCache::~GpuCache() {
  for (auto& [id, m] : meshes_) DeleteMesh(m);
  for (auto& [name, t] : textures_) glDeleteTextures(1, &t);
  for (auto& [id, p] : pictures_) glDeleteTextures(1, &p.texture);
  for (auto& [name, t] : targets_) DeleteTarget(t);
}

// The mesh must be non-null and finished: id stays 0 until Finish, so unfinished meshes would
// share one entry.
const GpuMesh& GpuCache::MeshFor(const MeshPtr& mesh) {
  if (auto it = meshes_.find(mesh->id); it != meshes_.end()) return it->second;
  GpuMesh g;
  g.source = mesh;
  // Interleaved position, normal, uv.
  std::vector<float> data;
  data.reserve(mesh->positions.size() * 8);
  for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
    const Vector3& p = mesh->positions[i];
    // Normal or uv lists shorter than the positions are filled up with an upward normal and uv (0,
    // 0).
    const Vector3 n = i < mesh->normals.size() ? mesh->normals[i] : Vector3(0, 1, 0);
    const Vector2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vector2(0.0f);
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  // Eight floats make 32 bytes per vertex; the normal starts at byte 12 and the uv at byte 24.
  constexpr GLsizei kStride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(6 * sizeof(float)));
  glGenBuffers(1, &g.indices);
  // The VAO records this binding, so the index buffer must stay bound until the VAO itself is
  // unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  g.indexCount = static_cast<GLsizei>(mesh->indices.size());
  // Divisor 1 steps these attributes once per instance instead of once per vertex.
  for (GLuint a = 3; a <= 7; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return meshes_.emplace(mesh->id, g).first->second;
}

GLuint GpuCache::TextureFor(std::string_view path) {
  if (auto it = textures_.find(std::string(path)); it != textures_.end()) return it->second;
  GLuint texture = 0;
  std::optional<std::filesystem::path> file = Resources::Locate(path);
  int w = 0, h = 0, channels = 0;
  // The 4 makes stb_image expand the file to RGBA, whatever its own channel count.
  stbi_uc* pixels = file ? stbi_load(file->c_str(), &w, &h, &channels, 4) : nullptr;
  if (pixels == nullptr) {
    Log::Error("texture '" + std::string(path) + "' not found or unreadable");
  } else {
    texture = UploadTexture(w, h, pixels, GL_REPEAT);
    stbi_image_free(pixels);
  }
  // A failure is stored as 0 too, so a missing file is not searched for and logged on each call.
  textures_.emplace(std::string(path), texture);
  return texture;
}

GLuint GpuCache::TextureFor(const PicturePtr& picture) {
  if (!picture) return 0;
  if (auto it = pictures_.find(picture->id()); it != pictures_.end()) return it->second.texture;
  // A sprite shows a part of its picture: clamped edges keep the filter
  // from blending in the opposite side.
  const GLuint texture = UploadTexture(picture->width(), picture->height(), picture->pixels().data(), GL_CLAMP_TO_EDGE);
  pictures_.emplace(picture->id(), PictureTexture{texture, picture});
  return texture;
}

void GpuCache::CollectPictures() {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.texture);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
}

// A new name gets an entry with framebuffer 0 and falls through to creation. A 256 x 256 entry
// asked for at 512 x 256 is deleted and rebuilt in place, so references to it stay valid while its
// GL names may change.
const RenderTarget& GpuCache::Target(const std::string& name, int width, int height) {
  RenderTarget& t = targets_[name];
  if (t.framebuffer != 0 && t.width == width && t.height == height) return t;
  if (t.framebuffer != 0) DeleteTarget(t);
  t.width = width, t.height = height;
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Plain linear filtering, as this texture gets no mip levels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &t.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("render target '" + name + "' is incomplete");
  }
  // Creation ends with the default framebuffer bound, so a caller that draws into the target must
  // bind it.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return t;
}

// Never creates an entry: the result is null until Target has been called with this name.
const RenderTarget* GpuCache::FindTarget(std::string_view name) const {
  auto it = targets_.find(std::string(name));
  return it == targets_.end() ? nullptr : &it->second;
}

// An entry goes once the last MeshPtr to its mesh is released. The GL names are deleted before
// erase drops the record of them.
void GpuCache::CollectGarbage() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      DeleteMesh(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
