// A typeface for text meshes and labels, measured at font size 100 with SDL_ttf: ascent, line skip
// and glyph advances in font pixels. Glyphs the main face lacks come from the fallback faces in
// order (DejaVu Sans, then WenQuanYi Micro Hei for CJK). Measuring needs no render backend.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/SdlHandles.h"

namespace engine {

class GlyphAtlas;
class TtfLibrary;

/// The files of one font: the regular face, an optional real bold face (otherwise bold is
/// synthesised), and fallback faces tried in order for missing glyphs.
struct FontFiles {
  std::string regular;
  std::string bold;
  std::vector<std::string> fallbacks;
};

class Font {
 public:
  /// The size every metric is given at.
  static constexpr int kFontSize = 100;

  /// nullptr and a log line when the main face cannot be opened; a fallback that cannot be opened
  /// is logged and left out.
  static std::shared_ptr<Font> Load(const std::string& path, const std::string& fallbackPath = {});
  static std::shared_ptr<Font> Load(const FontFiles& files);
  /// The game's font from a fonts folder: DejaVuSans.ttf, DejaVuSans-Bold.ttf for bold, and
  /// wqy-microhei.ttc as the fallback for CJK.
  static std::shared_ptr<Font> LoadDefault(const std::string& fontsFolder);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// The main face's file stem.
  const std::string& name() const { return name_; }
  /// Font pixels from the baseline to the top of the tallest glyph, at size 100.
  int ascent() const { return ascent_; }
  /// Font pixels below the baseline (negative), at size 100.
  int descent() const { return descent_; }
  /// Recommended distance between baselines (the line height), at size 100.
  int lineSkip() const { return lineSkip_; }
  int lineHeight() const { return lineSkip_; }
  /// ascent - descent.
  int height() const { return ascent_ - descent_; }

  /// True when the main face or a fallback has a glyph for the code point.
  bool HasCharacter(char32_t codepoint, FontStyle style = FontStyle::Normal) const;
  /// The glyph's advance in font pixels at size 100; false (advance 0) when no face has it.
  bool GetCharacterInfo(char32_t codepoint, int& advance, FontStyle style = FontStyle::Normal) const;
  /// The advance, 0 for a character no face has.
  int GetAdvance(char32_t codepoint, FontStyle style = FontStyle::Normal) const;
  /// Sum of the advances of a UTF-8 string (newlines count 0), in font pixels at size 100.
  int MeasureAdvance(std::string_view utf8, FontStyle style = FontStyle::Normal) const;
  /// Looks up the characters of `utf8` ahead of measuring them; measuring works without it.
  void RequestCharactersInTexture(std::string_view utf8, int size = kFontSize, FontStyle style = FontStyle::Normal) const;

  // --- drawing (engine internal) -----------------------------------------------------------------
  /// The glyph pixels of `style` rasterised at `pixelSize` (a size step); the font keeps the most
  /// recently used ones. `frame` counts drawn frames: when every kept atlas is still in use, the
  /// nearest one serves rather than a new one, so glyphs are never made again on every draw.
  GlyphAtlas& AtlasFor(FontStyle style, int pixelSize, std::uint64_t frame = 0);
  /// The face index (0 main, then fallbacks) that draws the code point, or -1.
  int FaceFor(char32_t codepoint, FontStyle style) const;
  std::size_t faceCount() const { return faces_.size(); }
  /// Opens face `index` at `size` with `style` (bold from the bold file when there is one).
  TtfFontPtr OpenFace(std::size_t index, FontStyle style, int size) const;
  static constexpr std::size_t kKeptAtlases = 24;

 private:
  struct Face {
    std::string path;
    std::string boldPath;
    mutable TtfFontPtr measured[4];  // at kFontSize, per style, opened when first needed
  };
  struct Metric {
    int face = -1;
    int advance = 0;
  };

  Font() = default;
  _TTF_Font* Measured(std::size_t face, FontStyle style) const;
  const Metric& Lookup(char32_t codepoint, FontStyle style) const;

  std::shared_ptr<TtfLibrary> library_;  // first member: released after every font handle
  std::vector<Face> faces_;
  std::string name_;
  int ascent_ = 0;
  int descent_ = 0;
  int lineSkip_ = 0;
  mutable std::unordered_map<std::uint32_t, Metric> metrics_;
  std::list<std::unique_ptr<GlyphAtlas>> atlases_;  // most recently used first
};

}  // namespace engine
