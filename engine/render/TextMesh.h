// Draws a UTF-8 text (lines split at '\n') in a Font, and measures it. One font pixel (at font size
// 100) is characterSize * 0.1 local units, the scale labels wrap by; fontSize scales from there
// (50 draws half as large). The anchor is the point of the text box on the object's origin; the
// alignment places the lines within the box. A text mesh is its own renderer: its sorting order,
// material (colour only; glyphs come from the font) and colour are the Renderer's.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class TextMesh : public Renderer {
 public:
  TextMesh() = default;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  const std::shared_ptr<Font>& font() const { return font_; }
  void SetFont(std::shared_ptr<Font> font);
  /// 0 means the font's own size, 100.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  float characterSize() const { return characterSize_; }
  void SetCharacterSize(float size) { characterSize_ = size; }
  /// Factor on the font's line skip between baselines.
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  TextAnchor anchor() const { return anchor_; }
  void SetAnchor(TextAnchor anchor);
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style);
  /// Moves the text along the local z axis (in front of or behind the object's own drawing).
  float offsetZ() const { return offsetZ_; }
  void SetOffsetZ(float z) { offsetZ_ = z; }

  // --- measuring, in the object's local units -----------------------------------------------------
  /// Local units per font pixel at size 100: characterSize * 0.1 * (fontSize / 100).
  float unitsPerFontPixel() const;
  /// A character's advance (0 for one the font lacks).
  float GetCharacterWidth(char32_t codepoint) const;
  /// The widest line of `text` in this mesh's font, size and style.
  float MeasureWidth(std::string_view text) const;
  /// Distance between baselines: line skip * line spacing.
  float lineHeight() const;
  /// Number of lines of the current text (at least 1).
  int lineCount() const;
  /// The current text's box (x, y = its bottom-left) relative to the object's origin.
  Rect localBounds() const;
  /// The box's size in world units (local size times the object's scale).
  Vec2 worldSize() const;

  float depthOffset() const override { return offsetZ_; }

 protected:
  void Draw(DrawContext& context) override;

 private:
  struct PlacedGlyph {
    char32_t codepoint;
    float x;         // pen position, font pixels at size 100
    float baseline;  // y of the baseline, font pixels at size 100 (y up)
  };
  void Layout() const;

  std::string text_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 0;
  float characterSize_ = 1.0f;
  float lineSpacing_ = 1.0f;
  TextAnchor anchor_ = TextAnchor::UpperLeft;
  TextAlignment alignment_ = TextAlignment::Left;
  FontStyle fontStyle_ = FontStyle::Normal;
  float offsetZ_ = 0.0f;

  // The layout of the current text in font pixels, made again only after a change.
  mutable std::vector<PlacedGlyph> glyphs_;
  mutable std::vector<float> lineWidths_;
  mutable Rect box_;
  mutable bool dirty_ = true;
};

}  // namespace engine
