#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/FrameRecord.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
// A triangle clipped by four edges has at most seven corners.
constexpr int kMaxClipped = 8;
// A texture repeated more often than this across one triangle is drawn with its coordinates
// clamped past the limit rather than split without end.
constexpr int kMaxCellsPerAxis = 32;
// The largest side of a textured quad drawn in one piece (pixels; small enough for textures of
// 2048 pixels), and how many pieces a side of a quad may be cut into at most.
constexpr float kMaxTexturedQuadSide = 128.0f;
constexpr int kMaxQuadCells = 16;

// SDL turns pixel positions into integers; values past this (or not finite) would overflow there.
constexpr float kMaxPixel = 1.0e7f;
bool Sane(Vec2 p) { return std::abs(p.x) < kMaxPixel && std::abs(p.y) < kMaxPixel; }  // false for NaN too

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

DrawContext::WrapVertex Lerp(const DrawContext::WrapVertex& a, const DrawContext::WrapVertex& b, float t) {
  return {a.pixel + (b.pixel - a.pixel) * t, a.uv + (b.uv - a.uv) * t, a.color + (b.color - a.color) * t};
}

// Keeps the part of the polygon where sign * (uv[axis] - bound) >= 0.
int ClipAgainst(const DrawContext::WrapVertex* in, int n, DrawContext::WrapVertex* out, int axis, float bound, float sign) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const auto& cur = in[i];
    const auto& next = in[(i + 1) % n];
    const float dc = sign * (cur.uv[axis] - bound);
    const float dn = sign * (next.uv[axis] - bound);
    if (dc >= 0.0f && m < kMaxClipped) out[m++] = cur;
    if ((dc >= 0.0f) != (dn >= 0.0f) && m < kMaxClipped) out[m++] = Lerp(cur, next, dc / (dc - dn));
  }
  return m;
}

// Whether the picture on a fan of corners runs a quarter turn round on screen: its u axis goes
// more up or down the target than across it. Flips and half turns do not count.
bool QuarterTurned(const SDL_Vertex* corners, int count) {
  // Per triangle, the screen direction in which u grows, up to scale and sign; slivers add nothing.
  float across = 0.0f;
  float upDown = 0.0f;
  const SDL_Vertex& a = corners[0];
  for (int i = 1; i + 1 < count; ++i) {
    const SDL_Vertex& b = corners[i];
    const SDL_Vertex& c = corners[i + 1];
    const float dv1 = b.tex_coord.y - a.tex_coord.y;
    const float dv2 = c.tex_coord.y - a.tex_coord.y;
    across += std::abs((b.position.x - a.position.x) * dv2 - (c.position.x - a.position.x) * dv1);
    upDown += std::abs((b.position.y - a.position.y) * dv2 - (c.position.y - a.position.y) * dv1);
  }
  return across < upDown;
}
}  // namespace

SDL_Color DrawContext::ToSdl(const Color& c) { return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
SDL_Color DrawContext::ToSdl(const Vec4& c) { return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

void DrawContext::BeginCamera(const Mat4& worldToPixel, float pixelsPerUnit, const SDL_FRect& viewport) {
  Flush();
  worldToPixel_ = worldToPixel;
  pixelsPerUnit_ = pixelsPerUnit;
  viewport_ = viewport;
}

void DrawContext::SetTexture(const std::shared_ptr<Texture>& texture) {
  if (texture == texture_) return;
  Flush();
  texture_ = texture;
  // Uploaded now (Flush would upload it anyway), so that what its pixels are is known for the batch.
  textureOpaque_ = texture_ && cache_->Get(*texture_) != nullptr && cache_->opaque(*texture_);
  textureWhite_ = textureOpaque_ && cache_->solidWhite(*texture_);
}

Vec2 DrawContext::Inset(Vec2 uv) const {
  // Coordinates stay half a texel inside the texture: SDL 2.26's software renderer turns a
  // coordinate of exactly 1 into the texel one past the last and reads beyond the pixels on a
  // triangle it enlarges a lot.
  const float insetU = texture_ && texture_->width() > 0 ? 0.5f / static_cast<float>(texture_->width()) : 0.0f;
  const float insetV = texture_ && texture_->height() > 0 ? 0.5f / static_cast<float>(texture_->height()) : 0.0f;
  return {std::clamp(uv.x, insetU, 1.0f - insetU), std::clamp(uv.y, insetV, 1.0f - insetV)};
}

int DrawContext::AddVertex(Vec2 pixel, SDL_Color color, Vec2 uv) {
  const Vec2 inset = Inset(uv);
  vertices_.push_back(SDL_Vertex{SDL_FPoint{pixel.x, pixel.y}, color, SDL_FPoint{inset.x, inset.y}});
  return static_cast<int>(vertices_.size()) - 1;
}

bool DrawContext::BeginPiece(const Vec2* uv, int count, bool opaqueColours) {
  if (!texture_ || count <= 0) return true;
  // Brought up to date first: a glyph page gets new pixels while its text is drawn.
  if (cache_->Get(*texture_) == nullptr) return true;
  Vec2 lo(std::numeric_limits<float>::max());
  Vec2 hi(std::numeric_limits<float>::lowest());
  for (int i = 0; i < count; ++i) {
    const Vec2 c = Inset(uv[i]);
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  // The texels the piece can sample, a texel to spare each way for a filtering sampler's
  // neighbours and for rounding.
  const float w = static_cast<float>(texture_->width());
  const float h = static_cast<float>(texture_->height());
  const auto alpha = cache_->RegionAlpha(*texture_, static_cast<int>(std::floor(lo.x * w)) - 1,
                                         static_cast<int>(std::floor(lo.y * h)) - 1, static_cast<int>(std::ceil(hi.x * w)) + 1,
                                         static_cast<int>(std::ceil(hi.y * h)) + 1);
  if (alpha == TextureCache::Alpha::Clear) return false;
  const bool opaque = alpha == TextureCache::Alpha::Opaque && opaqueColours;
  if (opaque != batchOpaque_ && !indices_.empty()) Flush();
  batchOpaque_ = opaque;
  return true;
}

void DrawContext::AddTriangle(int a, int b, int c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

void DrawContext::AddQuad(const Vec2 (&pixels)[4], const Vec2 (&uv)[4], SDL_Color color) {
  if (!Sane(pixels[0]) || !Sane(pixels[1]) || !Sane(pixels[2]) || !Sane(pixels[3])) return;
  const bool covers = CoversViewport(pixels);
  if (covers && textureWhite_ && record_ != nullptr && cache_->solidWhite(*texture_)) {
    // A plain white picture over the whole viewport (a curtain, a shade) is its colour over the
    // viewport: one blended fill, which the software rasteriser blends with the same arithmetic as
    // the textured triangles but without sampling the texture at every pixel.
    Flush();
    const SDL_Rect whole{static_cast<int>(viewport_.x), static_cast<int>(viewport_.y), static_cast<int>(viewport_.w),
                         static_cast<int>(viewport_.h)};
    record_->Fill(whole, color, SDL_BLENDMODE_BLEND);
    if (color.a == 255) record_->PaintedOver(whole);
    return;
  }
  // Marked once its cells are in the batch (one drawn before them would not be the one covering).
  const bool paints = covers && color.a == 255 && (!texture_ || textureOpaque_);
  // SDL 2.26's software renderer maps a large texture wrongly over a large triangle (its
  // fixed-point steps overflow): a full-screen picture came out sheared, with a seam across it, and
  // a cloud layer of a 2048-pixel texture read past its pixels. A large textured quad is drawn as a
  // grid of smaller ones, which every renderer draws alike.
  const auto cells = [](float side) {
    return std::clamp(static_cast<int>(std::ceil(side / kMaxTexturedQuadSide)), 1, kMaxQuadCells);
  };
  const int across = texture_ ? cells(std::max(glm::length(pixels[1] - pixels[0]), glm::length(pixels[2] - pixels[3]))) : 1;
  const int down = texture_ ? cells(std::max(glm::length(pixels[3] - pixels[0]), glm::length(pixels[2] - pixels[1]))) : 1;
  // Corners by their fractions along the bottom edge (s) and up the sides (t).
  const auto at = [](const Vec2 (&c)[4], float s, float t) {
    return glm::mix(glm::mix(c[0], c[1], s), glm::mix(c[3], c[2], s), t);
  };
  for (int j = 0; j < down; ++j) {
    const float t0 = static_cast<float>(j) / static_cast<float>(down);
    const float t1 = static_cast<float>(j + 1) / static_cast<float>(down);
    for (int i = 0; i < across; ++i) {
      const float s0 = static_cast<float>(i) / static_cast<float>(across);
      const float s1 = static_cast<float>(i + 1) / static_cast<float>(across);
      const float s[4] = {s0, s1, s1, s0};
      const float t[4] = {t0, t0, t1, t1};
      if (texture_ && OutsideViewport(at(pixels, s0, t0), at(pixels, s1, t0), at(pixels, s1, t1), at(pixels, s0, t1))) continue;
      const Vec2 pieceUv[4] = {at(uv, s[0], t[0]), at(uv, s[1], t[1]), at(uv, s[2], t[2]), at(uv, s[3], t[3])};
      if (!BeginPiece(pieceUv, 4, color.a == 255)) continue;
      const int first = static_cast<int>(vertices_.size());
      for (int k = 0; k < 4; ++k) AddVertex(at(pixels, s[k], t[k]), color, pieceUv[k]);
      AddFan(first, 4);
    }
  }
  if (paints) paintsViewport_ = true;
}

bool DrawContext::OutsideViewport(Vec2 a, Vec2 b, Vec2 c, Vec2 d) const {
  // SDL 2.26's software renderer can read past a texture's last row while it walks a textured
  // triangle that lies far outside its clip (a dim three screens wide crashed it), and such a piece
  // shows nothing anyway. A viewport of no size (no camera begun) culls nothing.
  if (viewport_.w <= 0.0f || viewport_.h <= 0.0f) return false;
  const float minX = std::min({a.x, b.x, c.x, d.x});
  const float maxX = std::max({a.x, b.x, c.x, d.x});
  const float minY = std::min({a.y, b.y, c.y, d.y});
  const float maxY = std::max({a.y, b.y, c.y, d.y});
  return maxX < viewport_.x - 1.0f || minX > viewport_.x + viewport_.w + 1.0f || maxY < viewport_.y - 1.0f ||
         minY > viewport_.y + viewport_.h + 1.0f;
}

bool DrawContext::CoversViewport(const Vec2 (&pixels)[4]) const {
  if (viewport_.w <= 0.0f || viewport_.h <= 0.0f) return false;
  // Sides along the pixel grid: each corner shares x with one neighbour and y with the other.
  const bool level = pixels[0].y == pixels[1].y && pixels[1].x == pixels[2].x && pixels[2].y == pixels[3].y &&
                     pixels[3].x == pixels[0].x;
  const bool upright = pixels[0].x == pixels[1].x && pixels[1].y == pixels[2].y && pixels[2].x == pixels[3].x &&
                       pixels[3].y == pixels[0].y;
  if (!level && !upright) return false;
  const float minX = std::min(pixels[0].x, pixels[2].x);
  const float maxX = std::max(pixels[0].x, pixels[2].x);
  const float minY = std::min(pixels[0].y, pixels[2].y);
  const float maxY = std::max(pixels[0].y, pixels[2].y);
  // Edges on or past the viewport's: every pixel centre inside is covered, whether the rasteriser
  // samples at centres or first truncates corners to whole pixels (SDL's software renderer does,
  // which moves an edge towards zero by less than a pixel, never off an edge at a whole pixel).
  return minX <= viewport_.x && maxX >= viewport_.x + viewport_.w && minY <= viewport_.y &&
         maxY >= viewport_.y + viewport_.h;
}

void DrawContext::AddFan(int first, int count) {
  // SDL's software renderer draws two triangles in a row that share two corners and make a
  // rectangle on the pixel grid as one stretched copy of the texture, which cannot turn: a quarter
  // turned sprite (a line lying exactly level) came out unturned. In such a fan every triangle
  // after the first gets copies of its corners, so no two triangles share a corner index.
  // Accelerated renderers draw it the same; it costs two corners a triangle, for turned fans only.
  const auto at = [this](int i) { return vertices_[static_cast<std::size_t>(i)]; };
  if (count >= 4 && texture_ && QuarterTurned(&vertices_[static_cast<std::size_t>(first)], count)) {
    AddTriangle(first, first + 1, first + 2);
    for (int i = 2; i + 1 < count; ++i) {
      const SDL_Vertex hub = at(first);
      const SDL_Vertex spoke = at(first + i);
      vertices_.push_back(hub);
      vertices_.push_back(spoke);
      const int n = static_cast<int>(vertices_.size());
      AddTriangle(n - 2, n - 1, first + i + 1);
    }
    return;
  }
  for (int i = 1; i + 1 < count; ++i) AddTriangle(first, first + i, first + i + 1);
}

void DrawContext::EmitClipped(const WrapVertex* poly, int count, float cellU, float cellV) {
  if (count < 3) return;
  // Within one cell the picture is the texture shifted by the cell's corner; rows run down.
  Vec2 uv[kMaxClipped];
  bool opaqueColours = true;
  for (int i = 0; i < count; ++i) {
    uv[i] = Vec2(poly[i].uv.x - cellU, 1.0f - (poly[i].uv.y - cellV));
    if (ToSdl(poly[i].color).a != 255) opaqueColours = false;
  }
  if (!BeginPiece(uv, count, opaqueColours)) return;
  const int first = static_cast<int>(vertices_.size());
  for (int i = 0; i < count; ++i) AddVertex(poly[i].pixel, ToSdl(poly[i].color), uv[i]);
  AddFan(first, count);
}

void DrawContext::AddWrappedTriangle(const WrapVertex& a, const WrapVertex& b, const WrapVertex& c) {
  if (!Sane(a.pixel) || !Sane(b.pixel) || !Sane(c.pixel)) return;
  if (!texture_) {
    const int i0 = AddVertex(a.pixel, ToSdl(a.color), {0.0f, 0.0f});
    const int i1 = AddVertex(b.pixel, ToSdl(b.color), {0.0f, 0.0f});
    const int i2 = AddVertex(c.pixel, ToSdl(c.color), {0.0f, 0.0f});
    AddTriangle(i0, i1, i2);
    return;
  }
  const WrapVertex tri[3] = {a, b, c};
  for (const WrapVertex& v : tri) {
    if (!std::isfinite(v.uv.x) || !std::isfinite(v.uv.y)) return;
  }
  const float minU = std::min({a.uv.x, b.uv.x, c.uv.x});
  const float maxU = std::max({a.uv.x, b.uv.x, c.uv.x});
  const float minV = std::min({a.uv.y, b.uv.y, c.uv.y});
  const float maxV = std::max({a.uv.y, b.uv.y, c.uv.y});
  // Each texture cell is cut into pieces small enough on screen for the software renderer (see
  // AddQuad): the screen length of a step along u and along v follows from the triangle's mapping.
  int piecesU = 1;
  int piecesV = 1;
  {
    const Vec2 du1 = b.uv - a.uv;
    const Vec2 du2 = c.uv - a.uv;
    const Vec2 dp1 = b.pixel - a.pixel;
    const Vec2 dp2 = c.pixel - a.pixel;
    const float det = du1.x * du2.y - du1.y * du2.x;
    if (std::abs(det) > 1.0e-12f) {
      const auto pieces = [](Vec2 pixelsPerUnit) {
        return std::clamp(static_cast<int>(std::ceil(glm::length(pixelsPerUnit) / kMaxTexturedQuadSide)), 1, kMaxQuadCells);
      };
      piecesU = pieces((dp1 * du2.y - dp2 * du1.y) / det);
      piecesV = pieces((dp2 * du1.x - dp1 * du2.x) / det);
    }
  }
  const float stepU = 1.0f / static_cast<float>(piecesU);
  const float stepV = 1.0f / static_cast<float>(piecesV);
  // Pieces [k, k+1) steps wide that the triangle touches; a corner exactly on a bound belongs to
  // the piece before it.
  const float u0 = std::floor(minU / stepU) * stepU;
  const float v0 = std::floor(minV / stepV) * stepV;
  const int cellsU = std::clamp(static_cast<int>(std::ceil((maxU - u0) / stepU)), 1, kMaxCellsPerAxis * piecesU);
  const int cellsV = std::clamp(static_cast<int>(std::ceil((maxV - v0) / stepV)), 1, kMaxCellsPerAxis * piecesV);
  if (cellsU == 1 && cellsV == 1) {
    EmitClipped(tri, 3, std::floor(minU), std::floor(minV));
    return;
  }
  WrapVertex bufA[kMaxClipped];
  WrapVertex bufB[kMaxClipped];
  for (int iu = 0; iu < cellsU; ++iu) {
    const float cu = u0 + static_cast<float>(iu) * stepU;
    for (int iv = 0; iv < cellsV; ++iv) {
      const float cv = v0 + static_cast<float>(iv) * stepV;
      int n = ClipAgainst(tri, 3, bufA, 0, cu, 1.0f);
      n = ClipAgainst(bufA, n, bufB, 0, cu + stepU, -1.0f);
      n = ClipAgainst(bufB, n, bufA, 1, cv, 1.0f);
      n = ClipAgainst(bufA, n, bufB, 1, cv + stepV, -1.0f);
      // The whole texture cell the piece lies in, taken at the piece's middle.
      EmitClipped(bufB, n, std::floor(cu + stepU * 0.5f), std::floor(cv + stepV * 0.5f));
    }
  }
}

void DrawContext::Flush() {
  if (!indices_.empty() && !vertices_.empty()) {
    SDL_Texture* tex = texture_ ? cache_->Get(*texture_) : nullptr;
    if (!texture_ || tex != nullptr) {
      // Opaque pixels under opaque colours need no blending: drawn as they are, they replace what
      // lies under them exactly as blending them would.
      // Read again: the pixels may have changed since the texture was set.
      textureOpaque_ = tex != nullptr && cache_->opaque(*texture_);
      const SDL_BlendMode blend = tex != nullptr && batchOpaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
      if (record_ != nullptr) {
        record_->Geometry(tex, vertices_, indices_, blend);
        if (paintsViewport_ && (tex == nullptr || textureOpaque_)) {
          record_->PaintedOver(SDL_Rect{static_cast<int>(viewport_.x), static_cast<int>(viewport_.y),
                                        static_cast<int>(viewport_.w), static_cast<int>(viewport_.h)});
        }
      } else {
        if (tex != nullptr) SDL_SetTextureBlendMode(tex, blend);
        SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
      }
      ++drawCalls_;
    }
  }
  vertices_.clear();
  indices_.clear();
  paintsViewport_ = false;
  batchOpaque_ = false;
}

}  // namespace engine
