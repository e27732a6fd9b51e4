// A one-line text control of the interface: shows a caption that code reads and replaces (the
// level editor's angle and side in use, its status line). Unlike COMP_Label it does not wrap by
// itself: it shows the text as given, newlines included, unless told to keep its lines clear of the
// screen's right edge.
#pragma once

#include <memory>
#include <string>

#include "common/abstracts/ABS_BasicGameObject3D.h"
#include "common/interfaces/IOverlayObject.h"
#include "engine/Object.h"
#include "engine/render/RenderTypes.h"

namespace engine {
class Font;
class Material;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace common {

class COMP_TextLabel : public ABS_BasicGameObject3D, public IOverlayObject {
 public:
  /// The mesh that draws the text; without it the control only keeps its text.
  engine::Ref<engine::TextMesh> TextMesh;
  std::shared_ptr<engine::Font> Font;
  std::shared_ptr<engine::Material> TextMaterial;
  engine::Color TextColor = engine::Color::White();
  /// World units per font pixel x 10, as for every text mesh.
  float CharacterSize = 0.05f;
  engine::TextAlignment Alignment = engine::TextAlignment::Left;
  engine::TextAnchor Anchor = engine::TextAnchor::MiddleLeft;
  int OrderInLayer = 0;
  /// Above 0: each line is broken where it would come nearer than this (world units) to the input
  /// camera's right screen edge, between words, and inside a word too long for a line (a file path,
  /// or Chinese, which has no blanks); again when the window changes shape. 0: never broken.
  float RightEdgeMargin = 0.0f;
  /// With RightEdgeMargin: a text of several words whose widest word would not fit a line alone is
  /// drawn smaller (from CharacterSize down to what that word needs) instead of being cut inside
  /// the word. A text without blanks (Chinese) is still broken between characters.
  bool KeepWordsWhole = false;
  /// A picture behind the text (a child of the mesh's object), fitted to the text's box with
  /// PlatePadding round it at every new text and layout, and of no size while the text is empty, so
  /// the text reads over whatever lies behind. Optional; whether it shows is its object's business.
  engine::Ref<engine::SpriteRenderer> Plate;
  float PlatePadding = 0.0f;

  /// Gives the mesh its font and look and shows the text set so far. Once only; always true.
  bool Setup() override;
  bool IsSetup() const override { return _isSetup; }

  /// The text shown (or to be shown at the set-up).
  const std::string& text() const { return _text; }
  void SetText(const std::string& text);
  void SetTextColor(const engine::Color& color);
  /// Breaks the text again for the screen's new shape.
  void Relayout() override;

 private:
  /// The text broken into lines for the room there is now (the text itself when not wrapping).
  std::string Wrapped(const engine::TextMesh& mesh) const;
  /// World units a line may take before the right edge margin; 0 when not wrapping.
  float LineRoom() const;
  /// With KeepWordsWhole, sets the mesh's character size so the text's widest word fits a line.
  void FitWords(engine::TextMesh& mesh) const;
  void FitPlate(const engine::TextMesh& mesh);

  std::string _text;
  bool _isSetup = false;
};

}  // namespace common
