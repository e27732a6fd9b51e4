/*
 * Turns the positions into target pixels and draws one quad per segment through the context. A
 * first pass projects the points and sums the line's length in pixels; a second converts the
 * distance covered so far into a fraction that sets width, colour and u at both ends of a segment.
 * Neighbouring segments share that fraction, so all three run on without a jump.
 */
#include "engine/render/LineRenderer.h"

#include <glm/geometric.hpp>

#include "engine/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"

namespace engine {

void LineRenderer::SetPosition(int index, const Vec3& p) {
  if (index < 0 || index >= positionCount()) return;
  positions_[static_cast<std::size_t>(index)] = p;
}

void LineRenderer::Draw(DrawContext& context) {
  if (positions_.size() < 2) return;
  const Color tint = this->tint();
  if (tint.a <= 0.0f) return;
  const Mat4 toWorld = useWorldSpace_ ? Mat4(1.0f) : transform().localToWorldMatrix();
  const Mat4 m = context.worldToPixel() * toWorld;
  // Widths are world units; in pixels they follow the camera's scale.
  const float ppu = context.pixelsPerUnit() * (useWorldSpace_ ? 1.0f : std::abs(transform().lossyScale().x));
  projected_.resize(positions_.size());
  float total = 0.0f;
  for (std::size_t i = 0; i < positions_.size(); ++i) {
    const Vec4 p = m * Vec4(positions_[i], 1.0f);
    // Takes x and y without dividing by w, so the mapping has to be affine.
    projected_[i] = Vec2(p.x, p.y);
    if (i > 0) total += glm::length(projected_[i] - projected_[i - 1]);
  }
  // Points that all coincide give 0, which would be divided by below; the negated test stops a NaN
  // as well.
  if (!(total > 0.0f)) return;
  const Material* mat = material().get();
  context.SetTexture(mat != nullptr ? mat->mainTexture() : nullptr);
  const Vec2 scale = mat != nullptr ? mat->mainTextureScale() : Vec2(1.0f);
  const Vec2 offset = mat != nullptr ? mat->mainTextureOffset() : Vec2(0.0f);
  const Vec4 t(tint.r, tint.g, tint.b, tint.a);
  const Vec4 c0 = t * Vec4(startColor_.r, startColor_.g, startColor_.b, startColor_.a);
  const Vec4 c1 = t * Vec4(endColor_.r, endColor_.g, endColor_.b, endColor_.a);
  float run = 0.0f;
  for (std::size_t i = 0; i + 1 < projected_.size(); ++i) {
    const Vec2 a = projected_[i];
    const Vec2 b = projected_[i + 1];
    const float len = glm::length(b - a);
    // Repeated points have no direction to take a normal from.
    if (!(len > 0.0f)) continue;
    // Segments of 30 and 10 pixels run from 0 to 0.75 and from 0.75 to 1.
    const float f0 = run / total;
    const float f1 = (run + len) / total;
    run += len;
    const Vec2 n = Vec2(-(b - a).y, (b - a).x) / len;
    // Half the width goes to each side: 0.2 units at 100 pixels per unit is 10 pixels either way.
    const float w0 = (startWidth_ + (endWidth_ - startWidth_) * f0) * 0.5f * ppu;
    const float w1 = (startWidth_ + (endWidth_ - startWidth_) * f1) * 0.5f * ppu;
    DrawContext::WrapVertex q[4];
    q[0] = {a + n * w0, Vec2(f0, 0.0f) * scale + offset, c0 + (c1 - c0) * f0};
    q[1] = {b + n * w1, Vec2(f1, 0.0f) * scale + offset, c0 + (c1 - c0) * f1};
    q[2] = {b - n * w1, Vec2(f1, 1.0f) * scale + offset, c0 + (c1 - c0) * f1};
    q[3] = {a - n * w0, Vec2(f0, 1.0f) * scale + offset, c0 + (c1 - c0) * f0};
    // The corners go round the quad, so the two triangles meet along q[0]-q[2] without
    // overlapping.
    context.AddWrappedTriangle(q[0], q[1], q[2]);
    context.AddWrappedTriangle(q[0], q[2], q[3]);
  }
}

}  // namespace engine
