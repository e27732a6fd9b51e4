/*
 * Projects every vertex to pixels once, then feeds the index triples to the draw context as
 * wrapped triangles, so corners shared between triangles reuse one projected point.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

void MeshRenderer::Draw(DrawContext& context) {
  if (!mesh_) return;
  const auto& verts = mesh_->vertices();
  const auto& tris = mesh_->triangles();
  if (verts.empty() || tris.size() < 3) return;
  const Color tint = this->tint();
  // Vertex colours multiply this alpha, so at zero none of them could make the mesh visible.
  if (tint.a <= 0.0f) return;
  const Mat4 m = context.worldToPixel() * transform().localToWorldMatrix();
  projected_.resize(verts.size());
  for (std::size_t i = 0; i < verts.size(); ++i) {
    const Vec4 p = m * Vec4(verts[i], 1.0f);
    projected_[i] = Vec2(p.x, p.y);
  }
  const Material* mat = material().get();
  context.SetTexture(mat != nullptr ? mat->mainTexture() : nullptr);
  const Vec2 scale = mat != nullptr ? mat->mainTextureScale() : Vec2(1.0f);
  const Vec2 offset = mat != nullptr ? mat->mainTextureOffset() : Vec2(0.0f);
  const auto& uv = mesh_->uv();
  const auto& colors = mesh_->colors();
  // A count that differs from the vertices turns the attribute off for the whole mesh, which also
  // keeps uv[i] and colors[i] in range.
  const bool hasUv = uv.size() == verts.size();
  const bool hasColors = colors.size() == verts.size();
  const Vec4 tintV(tint.r, tint.g, tint.b, tint.a);
  const auto corner = [&](int index) {
    const auto i = static_cast<std::size_t>(index);
    DrawContext::WrapVertex w;
    w.pixel = projected_[i];
    // With uv 0.5, scale 2 and offset 0.25 this gives 1.25, which repeats as 0.25.
    w.uv = hasUv ? uv[i] * scale + offset : offset;
    w.color = hasColors ? tintV * Vec4(colors[i].r, colors[i].g, colors[i].b, colors[i].a) : tintV;
    return w;
  };
  const int n = static_cast<int>(verts.size());
  // Comparing t + 2 avoids unsigned underflow: 7 indices give triangles at 0 and 3, and the
  // seventh is left over.
  for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
    const int a = tris[t];
    const int b = tris[t + 1];
    const int c = tris[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    context.AddWrappedTriangle(corner(a), corner(b), corner(c));
  }
}

}  // namespace engine
