#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Camera;
struct UiCanvasBatch;
struct UiDrawItem;

// Draws the UI system's canvases: screen canvases over the finished scene
// in sorting order, world canvases inside each camera's pass. Pictures come
// from their sprites' PNGs or run-time pictures, texts are laid out with the
// font atlas.
class UiRenderer {
public:
  // Adds its passes to the renderer; it must outlive the renderer's use.
  void Install(Renderer& renderer);

private:
  void DrawScreen(Renderer& renderer, int width, int height);
  void DrawWorld(Renderer& renderer, const Camera& camera);
  void DrawBatch(Renderer& renderer, const UiCanvasBatch& batch, const std::vector<UiDrawItem>& items,
                 const glm::mat4& matrix);
  void AddImage(Renderer& renderer, const UiDrawItem& item, const glm::mat4& matrix);
  void AddText(Renderer& renderer, const UiDrawItem& item, float unitsPerPixel, const glm::mat4& matrix);
  void Flush(Renderer& renderer, const glm::mat4& matrix);
  void Use(Renderer& renderer, GLuint texture, const glm::mat4& matrix);

  std::vector<QuadVertex> vertices_;
  std::vector<ColoredChar> chars_;
  TextLayoutResult layout_;
  GLuint texture_ = 0;
};

}  // namespace engine
