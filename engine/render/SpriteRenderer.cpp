/*
 * Draws the sprite as one textured quad. Draw lays out the rectangle around the pivot in local
 * units, projects its corners to screen pixels, and uses the projected edge lengths to ask the
 * sprite for a texture before adding the quad to the context.
 */
#include "engine/render/SpriteRenderer.h"

#include <glm/geometric.hpp>

#include "engine/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

Vec2 SpriteRenderer::drawnSize() const {
  if (size_) return *size_;
  return sprite_ ? sprite_->size() : Vec2(0.0f);
}

void SpriteRenderer::Draw(DrawContext& context) {
  if (!sprite_) return;
  const Vec2 sz = drawnSize();
  if (sz.x == 0.0f || sz.y == 0.0f) return;
  const Color c = tint();
  if (c.a <= 0.0f) return;
  const Mat4 m = context.worldToPixel() * transform().localToWorldMatrix();
  const Vec2 pivot = sprite_->pivot();
  // A 2 x 1 sprite with pivot (0.5, 0) spans x from -1 to 1 and y from 0 to 1.
  const float x0 = -pivot.x * sz.x;
  const float y0 = -pivot.y * sz.y;
  const float x1 = x0 + sz.x;
  const float y1 = y0 + sz.y;
  const auto project = [&m](float x, float y) {
    const Vec4 p = m * Vec4(x, y, 0.0f, 1.0f);
    return Vec2(p.x, p.y);
  };
  // Bottom-left, bottom-right, top-right, top-left.
  const Vec2 px[4] = {project(x0, y0), project(x1, y0), project(x1, y1), project(x0, y1)};
  // Edge lengths, unlike a bounding box, do not grow when the object is rotated.
  const float wPx = glm::length(px[1] - px[0]);
  const float hPx = glm::length(px[3] - px[0]);

  Rect region;
  std::shared_ptr<Texture> tex = sprite_->TextureForScreenSize(wPx, hPx, region, context.frame());
  if (!tex) return;
  const float tw = static_cast<float>(tex->width());
  const float th = static_cast<float>(tex->height());
  float u0 = region.x / tw;
  float u1 = (region.x + region.width) / tw;
  float vTop = region.y / th;
  float vBottom = (region.y + region.height) / th;
  // Swapping texture coordinates mirrors the picture inside the quad, so the pivot and corners
  // stay put.
  if (flipX_) std::swap(u0, u1);
  if (flipY_) std::swap(vTop, vBottom);
  const Vec2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
  context.SetTexture(tex);
  context.AddQuad(px, uv, DrawContext::ToSdl(c));
}

}  // namespace engine
