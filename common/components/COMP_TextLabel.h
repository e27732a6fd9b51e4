// A one-line text control of the interface: shows a caption that code reads and replaces (the
// level editor's angle and side in use, its status line). Unlike COMP_Label it does not wrap: it
// shows the text as given, newlines included.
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

  /// Gives the mesh its font and look and shows the text set so far. Once only; always true.
  bool Setup() override;
  bool IsSetup() const override { return _isSetup; }

  /// The text shown (or to be shown at the set-up).
  const std::string& text() const { return _text; }
  void SetText(const std::string& text);
  void SetTextColor(const engine::Color& color);

 private:
  std::string _text;
  bool _isSetup = false;
};

}  // namespace common
