/*
 * Lays out, measures and draws multi-line text. Setters that affect the layout mark it dirty, and
 * Layout rebuilds the glyph positions, line widths and box when localBounds or Draw next needs
 * them. All of that is in font pixels, with y up, and unitsPerFontPixel converts it to local
 * units. Draw then picks a glyph atlas by on-screen size and adds one quad per glyph that has an
 * atlas page. MeasureWidth and GetCharacterWidth ask the font directly and leave the layout alone.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/SizeSteps.h"
#include "engine/render/Texture.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {
constexpr int kMinGlyphStep = 6;
constexpr int kMaxGlyphStep = 512;

bool IsUpper(TextAnchor a) { return a == TextAnchor::UpperLeft || a == TextAnchor::UpperCenter || a == TextAnchor::UpperRight; }
bool IsLower(TextAnchor a) { return a == TextAnchor::LowerLeft || a == TextAnchor::LowerCenter || a == TextAnchor::LowerRight; }
bool IsLeft(TextAnchor a) { return a == TextAnchor::UpperLeft || a == TextAnchor::MiddleLeft || a == TextAnchor::LowerLeft; }
bool IsRight(TextAnchor a) { return a == TextAnchor::UpperRight || a == TextAnchor::MiddleRight || a == TextAnchor::LowerRight; }
}  // namespace

void TextMesh::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  dirty_ = true;
}

void TextMesh::SetFont(std::shared_ptr<Font> font) {
  font_ = std::move(font);
  dirty_ = true;
}

void TextMesh::SetFontSize(int size) {
  fontSize_ = std::max(0, size);
  dirty_ = true;
}

void TextMesh::SetLineSpacing(float spacing) {
  lineSpacing_ = spacing;
  dirty_ = true;
}

void TextMesh::SetAnchor(TextAnchor anchor) {
  anchor_ = anchor;
  dirty_ = true;
}

void TextMesh::SetAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  dirty_ = true;
}

void TextMesh::SetFontStyle(FontStyle style) {
  fontStyle_ = style;
  dirty_ = true;
}

float TextMesh::unitsPerFontPixel() const {
  // With characterSize_ 1, size 50 gives 0.1 * 50 / 100 = 0.05 units, and size 0 counts as 100.
  const int size = fontSize_ > 0 ? fontSize_ : Font::kFontSize;
  return characterSize_ * 0.1f * (static_cast<float>(size) / static_cast<float>(Font::kFontSize));
}

float TextMesh::GetCharacterWidth(char32_t codepoint) const {
  if (!font_) return 0.0f;
  return static_cast<float>(font_->GetAdvance(codepoint, fontStyle_)) * unitsPerFontPixel();
}

float TextMesh::MeasureWidth(std::string_view text) const {
  if (!font_) return 0.0f;
  int widest = 0;
  int line = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t c = NextCodepoint(text, i);
    if (c == U'\n') {
      widest = std::max(widest, line);
      line = 0;
    } else {
      line += font_->GetAdvance(c, fontStyle_);
    }
  }
  return static_cast<float>(std::max(widest, line)) * unitsPerFontPixel();
}

float TextMesh::lineHeight() const {
  if (!font_) return 0.0f;
  return static_cast<float>(font_->lineSkip()) * lineSpacing_ * unitsPerFontPixel();
}

int TextMesh::lineCount() const {
  // Counting bytes is enough, because UTF-8 never uses the newline byte inside a longer sequence.
  return 1 + static_cast<int>(std::count(text_.begin(), text_.end(), '\n'));
}

void TextMesh::Layout() const {
  if (!dirty_) return;
  dirty_ = false;
  glyphs_.clear();
  lineWidths_.clear();
  box_ = Rect{};
  if (!font_) return;
  // Pass 1: the glyphs of each line from a pen at 0 and each line's width.
  float pen = 0.0f;
  // Holds the index of each line's first glyph: "ab\nc" gives 0 and 2. An empty line shares its
  // index with the start of the next line.
  std::vector<std::size_t> lineFirst{0};
  std::size_t i = 0;
  while (i < text_.size()) {
    const char32_t c = NextCodepoint(text_, i);
    if (c == U'\n') {
      lineWidths_.push_back(pen);
      pen = 0.0f;
      lineFirst.push_back(glyphs_.size());
      continue;
    }
    // A carriage return takes no glyph and no width, so "\r\n" breaks like "\n".
    if (c == U'\r') continue;
    const int advance = font_->GetAdvance(c, fontStyle_);
    glyphs_.push_back(PlacedGlyph{c, pen, 0.0f});
    pen += static_cast<float>(advance);
  }
  // The final line is closed here even when empty, so lineWidths_ has at least one element for
  // max_element to point at.
  lineWidths_.push_back(pen);

  const auto lines = lineWidths_.size();
  const float step = static_cast<float>(font_->lineSkip()) * lineSpacing_;
  const float width = *std::max_element(lineWidths_.begin(), lineWidths_.end());
  // Only the gaps between lines use the step: 3 lines with step 120 and font height 110 give 350.
  const float height = static_cast<float>(lines - 1) * step + static_cast<float>(font_->height());
  const float left = IsLeft(anchor_) ? 0.0f : (IsRight(anchor_) ? -width : -width * 0.5f);
  // y points up, so a lower anchor puts the top edge at +height and the bottom edge at 0.
  const float top = IsUpper(anchor_) ? 0.0f : (IsLower(anchor_) ? height : height * 0.5f);
  box_ = Rect{left, top - height, width, height};

  // Pass 2: move each line to its place in the box.
  for (std::size_t l = 0; l < lines; ++l) {
    const float lw = lineWidths_[l];
    float x = left;
    // In a box 300 wide, a line of 200 moves right by 50 when centred and by 100 when
    // right-aligned.
    if (alignment_ == TextAlignment::Center) x += (width - lw) * 0.5f;
    if (alignment_ == TextAlignment::Right) x += width - lw;
    const float baseline = top - static_cast<float>(font_->ascent()) - static_cast<float>(l) * step;
    const std::size_t end = l + 1 < lineFirst.size() ? lineFirst[l + 1] : glyphs_.size();
    for (std::size_t g = lineFirst[l]; g < end; ++g) {
      glyphs_[g].x += x;
      glyphs_[g].baseline = baseline;
    }
  }
}

Rect TextMesh::localBounds() const {
  Layout();
  // Scaling here rather than in Layout lets the character size change without a new layout.
  const float k = unitsPerFontPixel();
  return Rect{box_.x * k, box_.y * k, box_.width * k, box_.height * k};
}

Vec2 TextMesh::worldSize() const {
  const Rect b = localBounds();
  const Vec3 s = transform().lossyScale();
  return {b.width * std::abs(s.x), b.height * std::abs(s.y)};
}

void TextMesh::Draw(DrawContext& context) {
  if (!font_ || text_.empty()) return;
  const Color c = tint();
  if (c.a <= 0.0f) return;
  Layout();
  if (glyphs_.empty()) return;
  const float k = unitsPerFontPixel();
  Mat4 local = transform().localToWorldMatrix();
  local = glm::translate(local, Vec3(0.0f, 0.0f, offsetZ_));
  local = glm::scale(local, Vec3(k, k, 1.0f));
  const Mat4 m = context.worldToPixel() * local;
  // The first two columns are the screen steps for one font pixel along x and y, so a corner is
  // origin + ex * x + ey * y, without a full matrix product per vertex.
  const Vec2 origin(m[3][0], m[3][1]);
  const Vec2 ex(m[0][0], m[0][1]);
  const Vec2 ey(m[1][0], m[1][1]);
  // Glyphs are made at the size the text covers on screen, so they are neither blurred nor
  // shimmering when the view zooms.
  const float emPixels = static_cast<float>(Font::kFontSize) * std::max(glm::length(ex), glm::length(ey));
  // The negated test also rejects NaN, for which >= is false.
  if (!(emPixels >= 1.0f) || !std::isfinite(emPixels)) return;
  GlyphAtlas& atlas = font_->AtlasFor(fontStyle_, QuarterOctaveStep(emPixels, kMinGlyphStep, kMaxGlyphStep), context.frame());
  // Converts atlas pixels back to font pixels: with glyphs made at 50, sc is 2 and a 20 pixel
  // bitmap spans 40.
  const float sc = static_cast<float>(Font::kFontSize) / static_cast<float>(atlas.pixelSize());
  const SDL_Color color = DrawContext::ToSdl(c);
  for (const PlacedGlyph& pg : glyphs_) {
    const GlyphAtlas::Glyph& g = atlas.Get(pg.codepoint);
    // The gap stays, because the advance was already counted in Layout.
    if (g.page < 0) continue;
    const std::shared_ptr<Texture>& page = atlas.page(g.page);
    const float x0 = pg.x + g.left * sc;
    const float y1 = pg.baseline + g.top * sc;
    const float x1 = x0 + g.source.width * sc;
    const float y0 = y1 - g.source.height * sc;
    const Vec2 px[4] = {origin + ex * x0 + ey * y0, origin + ex * x1 + ey * y0, origin + ex * x1 + ey * y1,
                        origin + ex * x0 + ey * y1};
    const float pw = static_cast<float>(page->width());
    const float ph = static_cast<float>(page->height());
    const float u0 = g.source.x / pw;
    const float u1 = (g.source.x + g.source.width) / pw;
    const float vTop = g.source.y / ph;
    const float vBottom = (g.source.y + g.source.height) / ph;
    const Vec2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    // Glyphs may sit on different pages, so the texture is set for each quad.
    context.SetTexture(page);
    context.AddQuad(px, uv, color);
  }
}

}  // namespace engine
