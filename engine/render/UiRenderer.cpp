#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/FontAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SlicedQuads.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

void Corners(std::vector<QuadVertex>& out, Vector2 a, Vector2 b, Vector2 uvA, Vector2 uvB, const Color& c) {
  // Sprites' rows run top to bottom: the rectangle's top takes v = 0.
  out.push_back({{a.x, a.y, 0}, {uvA.x, uvB.y}, c});
  out.push_back({{b.x, a.y, 0}, {uvB.x, uvB.y}, c});
  out.push_back({{b.x, b.y, 0}, {uvB.x, uvA.y}, c});
  out.push_back({{a.x, b.y, 0}, {uvA.x, uvA.y}, c});
}

// A sprite's own texture coordinates (0..1 over the sprite, v = 0 at its
// top) in the texture that holds it: a run-time sprite is a part of its
// picture.
Vector2 InWindow(const Rect& window, const Vector2& uv) { return window.position() + uv * window.size(); }

// A slice's sprite fractions run up from the sprite's bottom row; sprite
// textures run top down, camera targets bottom up.
void SliceCorners(std::vector<QuadVertex>& out, const UiQuad& quad, bool textured, bool bottomUp, const Rect& window,
                  const Color& c) {
  const Rect& r = quad.rect;
  const Rect& uv = quad.uv;
  const float top = bottomUp ? uv.yMax() : 1.0f - uv.yMax(), bottom = bottomUp ? uv.yMin() : 1.0f - uv.yMin();
  const Vector2 uvA = textured ? InWindow(window, Vector2(uv.xMin(), top)) : FontAtlas::whiteUv();
  const Vector2 uvB = textured ? InWindow(window, Vector2(uv.xMax(), bottom)) : FontAtlas::whiteUv();
  Corners(out, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, uvA, uvB, c);
}

TextAlign HorizontalOf(TextAnchor a) {
  const int column = static_cast<int>(a) % 3;
  return column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
}

TextVerticalAlign VerticalOf(TextAnchor a) {
  const int row = static_cast<int>(a) / 3;
  return row == 0 ? TextVerticalAlign::Upper : row == 1 ? TextVerticalAlign::Middle : TextVerticalAlign::Lower;
}

// "fonts/DejaVuSans" (a Text's resource path) names the font map's "DejaVuSans".
std::string_view FontName(std::string_view font) {
  const std::size_t slash = font.rfind('/');
  return slash == std::string_view::npos ? font : font.substr(slash + 1);
}

}  // namespace

void UiRenderer::Install(Renderer& renderer) {
  renderer.AddOverlay([this](Renderer& r, int width, int height) { DrawScreen(r, width, height); });
  renderer.AddWorldOverlay([this](Renderer& r, const Camera& camera) { DrawWorld(r, camera); });
}

void UiRenderer::DrawScreen(Renderer& renderer, int width, int height) {
  UiSystem* ui = Runtime::Current().FindSystem<UiSystem>();
  if (ui == nullptr) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
  // Batches come in ascending sorting order: later ones draw over.
  for (const UiCanvasBatch& batch : ui->canvasBatches()) {
    if (!batch.worldSpace) DrawBatch(renderer, batch, ui->drawItems(), pixels);
  }
  glDisable(GL_BLEND);
}

void UiRenderer::DrawWorld(Renderer& renderer, const Camera& camera) {
  UiSystem* ui = Runtime::Current().FindSystem<UiSystem>();
  if (ui == nullptr) return;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (const UiCanvasBatch& batch : ui->canvasBatches()) {
    if (!batch.worldSpace || batch.canvas == nullptr || !camera.DrawsLayer(batch.canvas->gameObject().layer()))
      continue;
    DrawBatch(renderer, batch, ui->drawItems(), camera.viewProjectionMatrix() * batch.localToWorld);
  }
  glDepthMask(GL_TRUE);
}

void UiRenderer::DrawBatch(Renderer& renderer, const UiCanvasBatch& batch, const std::vector<UiDrawItem>& items,
                           const glm::mat4& matrix) {
  vertices_.clear();
  texture_ = 0;
  const float scale = batch.worldSpace || batch.canvas == nullptr ? 1.0f : batch.canvas->scaleFactor();
  const std::size_t end = std::min(items.size(), batch.firstItem + batch.itemCount);
  // Screen rectangles are output pixels, so a scroll view's viewport is a
  // scissor box. World canvases draw unclipped: their scroll views would
  // need the stencil, and none of the game's world canvases scroll.
  const bool clips = !batch.worldSpace;
  bool scissor = false;
  Rect box;
  for (std::size_t i = batch.firstItem; i < end; ++i) {
    const UiDrawItem& item = items[i];
    const bool wanted = clips && item.clipped;
    if (wanted != scissor || (wanted && !(item.clip == box))) {
      Flush(renderer, matrix);
      scissor = wanted;
      box = item.clip;
      if (scissor) {
        glEnable(GL_SCISSOR_TEST);
        const int x0 = static_cast<int>(std::floor(box.xMin())), y0 = static_cast<int>(std::floor(box.yMin()));
        glScissor(x0, y0, std::max(0, static_cast<int>(std::ceil(box.xMax())) - x0),
                  std::max(0, static_cast<int>(std::ceil(box.yMax())) - y0));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
    }
    if (item.image != nullptr) AddImage(renderer, item, matrix);
    if (item.text != nullptr) AddText(renderer, item, scale, matrix);
  }
  Flush(renderer, matrix);
  glDisable(GL_SCISSOR_TEST);
}

void UiRenderer::Use(Renderer& renderer, GLuint texture, const glm::mat4& matrix) {
  if (texture == texture_) return;
  Flush(renderer, matrix);
  texture_ = texture;
}

void UiRenderer::Flush(Renderer& renderer, const glm::mat4& matrix) {
  if (!vertices_.empty()) renderer.DrawQuads(vertices_, matrix, texture_);
  vertices_.clear();
}

void UiRenderer::AddImage(Renderer& renderer, const UiDrawItem& item, const glm::mat4& matrix) {
  const Image& image = *item.image;
  // A sprite named like a camera's target texture shows what that camera
  // sees (the mini-map); those textures keep GL's bottom-up rows.
  const Sprite& sprite = image.sprite;
  const GLuint target = sprite && !sprite.picture ? renderer.RenderTextureOf(sprite.path) : 0;
  const bool bottomUp = target != 0;
  GLuint texture = target;
  if (sprite.picture) {
    texture = renderer.cache().TextureFor(sprite.picture);
  } else if (texture == 0 && sprite) {
    texture = renderer.cache().TextureFor(sprite.path);
  }
  const Rect window = sprite.TextureWindow();
  Use(renderer, texture, matrix);
  if (image.type == Image::Type::Sliced) {
    for (const UiQuad& quad : image.Slices(item.rect, item.scale)) {
      SliceCorners(vertices_, quad, texture != 0, bottomUp, window, item.color);
    }
    return;
  }
  const Rect& r = item.rect;
  Vector2 a(r.xMin(), r.yMin()), b(r.xMax(), r.yMax());
  // Without a picture the rectangle is flat colour: the atlas's white texel.
  Vector2 uvA = texture ? Vector2(0.0f) : FontAtlas::whiteUv(), uvB = texture ? Vector2(1.0f) : FontAtlas::whiteUv();
  const float shown = image.shownFraction();
  if (shown <= 0.0f) return;
  if (image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Radial360 && shown < 1.0f) {
    // A fan of thin slices from the centre, starting at the fill origin.
    const Vector2 centre = (a + b) * 0.5f, half = (b - a) * 0.5f;
    // Origins 0..3 start at the bottom, left, top and right.
    const float quarter = std::numbers::pi_v<float> / 2.0f;
    const float start = -quarter - static_cast<float>(image.fillOrigin) * quarter;
    const float sweep = shown * 2.0f * std::numbers::pi_v<float> * (image.fillClockwise ? -1.0f : 1.0f);
    const int slices = std::max(2, static_cast<int>(shown * 48.0f));
    auto at = [&](float t) {
      const float angle = start + sweep * t;
      Vector2 d(std::cos(angle), std::sin(angle));
      d /= std::max(std::abs(d.x), std::abs(d.y));  // out to the rectangle's edge
      return centre + d * half;
    };
    auto uvAt = [&](const Vector2& p) {
      const Vector2 t = (p - a) / glm::max(b - a, Vector2(1e-6f));
      return texture ? InWindow(window, Vector2(t.x, bottomUp ? t.y : 1.0f - t.y)) : uvA;
    };
    for (int s = 0; s < slices; ++s) {
      const Vector2 p = at(static_cast<float>(s) / static_cast<float>(slices));
      const Vector2 q = at(static_cast<float>(s + 1) / static_cast<float>(slices));
      vertices_.push_back({{centre, 0}, uvAt(centre), item.color});
      vertices_.push_back({{p, 0}, uvAt(p), item.color});
      vertices_.push_back({{q, 0}, uvAt(q), item.color});
      vertices_.push_back({{centre, 0}, uvAt(centre), item.color});
    }
    return;
  }
  if (image.type == Image::Type::Filled && shown < 1.0f) {
    const bool horizontal = image.fillMethod == Image::FillMethod::Horizontal;
    const int axis = horizontal ? 0 : 1;
    const float length = (b[axis] - a[axis]) * shown;
    // Origin 0 fills from the left or bottom, 1 from the right or top.
    if (image.fillOrigin == 0) {
      b[axis] = a[axis] + length;
      if (texture) (horizontal ? uvB.x : uvA.y) = horizontal ? shown : 1.0f - shown;
    } else {
      a[axis] = b[axis] - length;
      if (texture) (horizontal ? uvA.x : uvB.y) = horizontal ? 1.0f - shown : shown;
    }
  }
  if (bottomUp) {
    uvA.y = 1.0f - uvA.y;
    uvB.y = 1.0f - uvB.y;
  }
  if (texture) {
    uvA = InWindow(window, uvA);
    uvB = InWindow(window, uvB);
  }
  Corners(vertices_, a, b, uvA, uvB, item.color);
}

void UiRenderer::AddText(Renderer& renderer, const UiDrawItem& item, float scale, const glm::mat4& matrix) {
  const Text& text = *item.text;
  Use(renderer, 0, matrix);
  // Runs carry the widget's colour or a tag's; a selectable's tint on the
  // widget applies to both.
  const Color base = text.color;
  const Color tint(base.x > 1e-4f ? item.color.x / base.x : 1.0f, base.y > 1e-4f ? item.color.y / base.y : 1.0f,
                   base.z > 1e-4f ? item.color.z / base.z : 1.0f, base.w > 1e-4f ? item.color.w / base.w : 0.0f);
  chars_.clear();
  AppendRuns(text.runs(), tint, chars_);
  const Rect& r = item.rect;
  TextLayoutOptions options;
  options.font = std::string(FontName(text.font));
  options.pixelSize = static_cast<float>(text.fontSize) * scale;
  options.lineSpacing = text.lineSpacing;
  options.box = {r.width, r.height};
  options.maxWidth = text.horizontalOverflow == Text::HorizontalOverflow::Wrap ? r.width : 0.0f;
  options.align = HorizontalOf(text.alignment);
  options.verticalAlign = VerticalOf(text.alignment);
  LayoutText(FontAtlas::Shared(), chars_, options, layout_);
  const Vector3 topLeft(r.xMin(), r.yMax(), 0.0f);
  const bool truncate = text.verticalOverflow == Text::VerticalOverflow::Truncate;
  for (const GlyphQuad& q : layout_.quads) {
    if (truncate && q.min.y < -r.height - options.pixelSize * 0.25f) continue;  // below the box
    Renderer::AppendQuad(vertices_, topLeft, Vector3(1, 0, 0), Vector3(0, 1, 0), q);
  }
}

}  // namespace engine
