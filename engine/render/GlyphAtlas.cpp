/*
 * Rasterises glyphs on demand into texture pages and remembers where each one went. Get answers
 * from glyphs_ or calls Rasterise, which asks the Font for the face, renders the glyph, trims it
 * to its ink and copies it to a spot found by Place. Place fills shelves from left to right on the
 * last page only, so one shelf cursor is enough. Glyphs refer to pages by index, so pages must
 * keep their order. The Font is held by plain pointer and must outlive the atlas.
 */
#include "engine/render/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// One transparent pixel round every glyph keeps linear filtering from bleeding a neighbour in.
constexpr int kPadding = 1;

// The edges are inclusive, so a width is right - left + 1 and the defaults describe an empty box.
struct InkBox {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
  bool empty() const { return right < left || bottom < top; }
};

InkBox FindInk(const SDL_Surface* s) {
  // Starts inside out, so the first inked pixel sets all four edges and a blank surface stays
  // empty.
  InkBox box{s->w, s->h, -1, -1};
  for (int y = 0; y < s->h; ++y) {
    // The pitch is in bytes and may exceed four times the width, so rows are stepped in bytes
    // before the cast.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      // The top byte is alpha only in ARGB8888, which Rasterise checks before calling.
      if ((row[x] >> 24) == 0) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}
}  // namespace

// The face arrays have one entry per face of the font, so FaceFor's result indexes them directly.
// Page sides step up just past a limit: size 32 gets 256, size 33 gets 512.
GlyphAtlas::GlyphAtlas(const Font& font, FontStyle style, int pixelSize)
    : font_(&font),
      style_(style),
      pixelSize_(pixelSize),
            // Pages hold about sixty glyphs each; small text needs small pages.
      pageSide_(pixelSize > 128 ? 2048 : (pixelSize > 64 ? 1024 : (pixelSize > 32 ? 512 : 256))),
      faces_(font.faceCount()),
      faceTried_(font.faceCount(), false) {}

GlyphAtlas::~GlyphAtlas() = default;

const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  // Glyphs that came out empty or failed are stored too and not tried again.
  return glyphs_.emplace(codepoint, Rasterise(codepoint)).first->second;
}

bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
  if (w > pageSide_ || h > pageSide_) return false;
  if (pages_.empty() || shelfX_ + w > pageSide_) {
    // Next shelf on this page, or a new page.
    if (!pages_.empty()) {
      // The next shelf starts below the tallest glyph of this one. With a side of 256 and the
      // cursor at 240, a width of 20 would reach 260 and so moves down.
      shelfY_ += shelfHeight_;
      shelfX_ = 0;
      shelfHeight_ = 0;
    }
    if (pages_.empty() || shelfY_ + h > pageSide_) {
      auto tex = Texture::Create(pageSide_, pageSide_, "glyphs");
      if (!tex) return false;
      pages_.push_back(std::move(tex));
      shelfX_ = 0;
      shelfY_ = 0;
      shelfHeight_ = 0;
    }
  }
  if (shelfY_ + h > pageSide_) return false;
  page = static_cast<int>(pages_.size()) - 1;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

GlyphAtlas::Glyph GlyphAtlas::Rasterise(char32_t codepoint) {
  Glyph g;
  const int face = font_->FaceFor(codepoint, style_);
  if (face < 0 || static_cast<std::size_t>(face) >= faces_.size()) return g;
  const auto fi = static_cast<std::size_t>(face);
  if (!faceTried_[fi]) {
    // Marked before opening, so a face that fails is not opened again for each glyph.
    faceTried_[fi] = true;
    faces_[fi] = font_->OpenFace(fi, style_, pixelSize_);
  }
  TTF_Font* f = faces_[fi].get();
  if (f == nullptr) return g;
  int minx = 0;
  if (TTF_GlyphMetrics32(f, static_cast<Uint32>(codepoint), &minx, nullptr, nullptr, nullptr, nullptr) != 0) return g;
  // White leaves the colour to the vertices, which SDL multiplies with the texture.
  SurfacePtr rendered(TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255}));
  if (!rendered || rendered->format->format != SDL_PIXELFORMAT_ARGB8888) return g;
  const InkBox ink = FindInk(rendered.get());
  if (ink.empty()) return g;
  // SDL_ttf puts the pen at max(0, -minx) from the surface's left edge and the baseline at the
  // face's ascent from its top.
  const int penX = std::max(0, -minx);
  const int baseline = TTF_FontAscent(f);
  const int w = ink.right - ink.left + 1;
  const int h = ink.bottom - ink.top + 1;
  int page = 0;
  int x = 0;
  int y = 0;
  if (!Place(w + 2 * kPadding, h + 2 * kPadding, page, x, y)) return g;
  SDL_Surface* dst = pages_[static_cast<std::size_t>(page)]->surface();
  // Copies alpha as it is; blending would mix soft edge pixels with what the page holds.
  SDL_SetSurfaceBlendMode(rendered.get(), SDL_BLENDMODE_NONE);
  SDL_Rect src{ink.left, ink.top, w, h};
  SDL_Rect to{x + kPadding, y + kPadding, w, h};
  SDL_BlitSurface(rendered.get(), &src, dst, &to);
  pages_[static_cast<std::size_t>(page)]->MarkChanged();
  g.page = page;
  g.source = Rect{static_cast<float>(x + kPadding), static_cast<float>(y + kPadding), static_cast<float>(w), static_cast<float>(h)};
  // With minx -3 the pen is at 3, so ink starting at column 0 gives left -3. A baseline at 80 and
  // ink from row 20 give top 60.
  g.left = static_cast<float>(ink.left - penX);
  g.top = static_cast<float>(baseline - ink.top);
  return g;
}

}  // namespace engine
