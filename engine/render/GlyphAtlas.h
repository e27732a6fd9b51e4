// The glyphs of one font style rasterised at one pixel size, packed into texture pages as text
// asks for them. Internal to engine/render: text meshes draw from it.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/SdlHandles.h"

namespace engine {

class Font;

class GlyphAtlas {
 public:
  /// Where a glyph's pixels are and how they sit on the pen position and baseline.
  struct Glyph {
    int page = -1;  // -1: nothing to draw (space, missing glyph)
    Rect source;    // in the page, pixels from the top-left
    float left = 0.0f;  // ink's left edge right of the pen, atlas pixels
    float top = 0.0f;   // ink's top edge above the baseline, atlas pixels (y up)
  };

  GlyphAtlas(const Font& font, FontStyle style, int pixelSize);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  FontStyle style() const { return style_; }
  int pixelSize() const { return pixelSize_; }
  /// The glyph, rasterised on first use.
  const Glyph& Get(char32_t codepoint);
  const std::shared_ptr<Texture>& page(int index) const { return pages_[static_cast<std::size_t>(index)]; }
  std::size_t pageCount() const { return pages_.size(); }
  /// The last drawn frame that used this atlas (kept by Font::AtlasFor).
  std::uint64_t lastFrame() const { return lastFrame_; }
  void MarkUsed(std::uint64_t frame) { lastFrame_ = frame; }

 private:
  Glyph Rasterise(char32_t codepoint);
  bool Place(int w, int h, int& page, int& x, int& y);

  const Font* font_;
  FontStyle style_;
  int pixelSize_;
  int pageSide_;
  std::vector<TtfFontPtr> faces_;  // at pixelSize_, opened when a glyph first needs them
  std::vector<bool> faceTried_;
  std::vector<std::shared_ptr<Texture>> pages_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  std::uint64_t lastFrame_ = 0;
};

}  // namespace engine
