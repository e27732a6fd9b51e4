// A text in a text mesh, broken into lines that fit a width in world units: between words for
// Latin-script languages, between any two characters for Chinese. It reports the wrapped text's
// height so that dialogs and cards can size themselves around it; a minimum line count keeps a
// paged dialog the same height on every page.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/abstracts/ABS_BasicGameObject3D.h"
#include "common/interfaces/IOverlayObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/RenderTypes.h"

namespace engine {
class Font;
class Material;
class Renderer;
class TextMesh;
}  // namespace engine

namespace common {

class COMP_Label : public ABS_BasicGameObject3D, public IOverlayObject {
 public:
  /// Correction term of the height formula.
  static constexpr float _magicNumber = 0.6315f;
  /// The size glyphs are requested, measured and drawn at.
  static constexpr int _fontSize = 100;

  /// Shown at set-up.
  std::string LabelText;
  std::shared_ptr<engine::Font> LabelFont;
  std::shared_ptr<engine::Material> TextMaterial;
  /// Used for drawing and for measuring.
  engine::FontStyle LabelFontStyle = engine::FontStyle::Normal;
  /// Alignment of the lines, and the anchor: the label's position is the top of its first line at
  /// its left edge, centre or right edge.
  engine::TextAlignment LabelTextAlignment = engine::TextAlignment::Left;
  /// Character size of the text mesh; also scales the measured widths.
  float CharacterSize = 0.1f;
  /// World units available for a line; after the set-up only Rewrap changes it.
  float LineWidth = 0.0f;
  float LineSpacing = 0.0f;
  /// Lines break only between words, in Chinese too: a name or a number (a level's polygon id) is
  /// not cut in the middle of a word.
  bool WrapByWordOnly = false;
  engine::Ref<engine::TextMesh> TextMesh;
  /// The text's renderer: the text mesh itself when not given.
  engine::Ref<engine::Renderer> MeshRenderer;
  int OrderInLayer = 0;

  /// Configures the text mesh and shows LabelText (the text of a SetText before the set-up). Once
  /// only; always true. A label missing its text mesh, renderer or font is marked set up too and
  /// shows nothing until it is given a font.
  bool Setup() override;
  bool IsSetup() const override { return _isSetup; }

  void SetText(const std::string& text) { SetText(text, 0); }
  /// Shows `text` wrapped to LineWidth; Height() counts at least `minLines` lines. Before the set-up
  /// it becomes the text the set-up shows.
  void SetText(const std::string& text, int minLines);
  /// Before set-up only; afterwards it logs a warning and changes nothing.
  void SetLineWidth(float lineWidth);
  /// A new line width at any time: after the set-up the text last set is wrapped again to it, with
  /// its minimum line count (a dialog narrowed for a narrow window).
  void Rewrap(float lineWidth);
  /// A new character size at any time: after the set-up the text last set is wrapped again at it.
  void SetCharacterSize(float characterSize);
  /// The text mesh takes the font at set-up; after it, at once, and the text is wrapped again.
  void SetFont(std::shared_ptr<engine::Font> font);
  void SetMaterial(std::shared_ptr<engine::Material> material);
  void SetTextColor(const engine::Color& color);
  void SetOrderInLayer();
  void SetOrderInLayer(int orderInLayer);

  /// World-unit height of the text last set.
  float Height() const { return _height; }
  bool WrapsByCharacter() const { return _wrapTextByCharacter; }

  /// A character's width: its advance at font size 100 in `fontStyle` times CharacterSize x 0.1;
  /// 0 for one the text mesh's font lacks.
  float GetCharacterWidth(char32_t character, const engine::TextMesh& textMesh, engine::FontStyle fontStyle) const;
  float GetWordWidth(std::string_view word, const engine::TextMesh& textMesh, engine::FontStyle fontStyle) const;
  /// `text` with line breaks inserted where a line would pass LineWidth; `height` receives the
  /// height of max(lines, minLines) lines.
  std::string WrapText(std::string_view text, const engine::TextMesh& textMesh, engine::FontStyle fontStyle, float& height,
                       bool wrapByCharacter, int minLines) const;

 private:
  std::string WrapByCharacter(std::string_view text, const engine::TextMesh& textMesh, engine::FontStyle fontStyle,
                              int& lines) const;
  std::string WrapByWord(std::string_view text, const engine::TextMesh& textMesh, engine::FontStyle fontStyle,
                         int& lines) const;

  /// Gives the text mesh the label's font and look and shows LabelText; needs the mesh, the
  /// renderer and the font.
  void ConfigureMesh();

  float _height = 0.0f;
  /// The minimum line count of the text last set.
  int _minLines = 0;
  bool _meshConfigured = false;
  bool _wrapTextByCharacter = false;
  bool _isSetup = false;
};

}  // namespace common
