// A column of credits (a title and its recipients per credit, then a closing line) built once below
// the bottom edge of the screen; played, it rises until its last line has left the screen at the
// top. The level completion scene plays it when the whole game is completed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/abstracts/ABS_BasicGameObject3D.h"
#include "common/constants/Enums.h"
#include "common/interfaces/IOverlayObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/RenderTypes.h"

namespace engine {
class Font;
class Material;
class TextMesh;
}  // namespace engine

namespace common {

class BEH_SimpleAnimation;

class COMP_CreditsRoll : public ABS_BasicGameObject3D, public IOverlayObject {
 public:
  /// Font size of every text mesh.
  static constexpr int _fontSize = 50;

  /// Play at the end of every Setup.
  bool AutoStart = false;
  /// Seconds the roll takes to pass the screen.
  float RollDuration = 1.0f;
  /// World units from the left screen edge.
  float LeftMargin = 0.0f;
  /// Sorting order of every text.
  int OrderInLayer = 0;
  /// Text group of the titles and of the closing line.
  GameTextGroup TitleTextGroup = GameTextGroup::CreditTitle;
  /// Text id of each credit's title.
  std::vector<int> TitleTextId;
  /// Each credit's recipients, separated by RecipientSeparator.
  std::vector<std::string> Recipient;
  /// Negative: no closing line.
  int ClosingLineTextId = 0;
  /// Gap after each credit's recipients.
  float CreditSeparation = 0.0f;
  engine::Color TitleColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  engine::FontStyle TitleFontStyle = engine::FontStyle::Normal;
  float TitleCharacterSize = 0.0f;
  float TitleLineSpacing = 0.0f;
  /// Gap between a title and its recipients.
  float TitleBottomMargin = 0.0f;
  engine::Color RecipientColor = engine::Color::White();
  engine::FontStyle RecipientFontStyle = engine::FontStyle::Normal;
  float RecipientCharacterSize = 0.0f;
  float RecipientLineSpacing = 0.0f;
  char RecipientSeparator = '|';
  engine::FontStyle ClosingLineFontStyle = engine::FontStyle::Normal;
  float ClosingLineCharacterSize = 0.0f;
  float ClosingLineLineSpacing = 0.0f;
  engine::Color ClosingLineColor = engine::Color::White();
  std::shared_ptr<engine::Material> TextMaterial;
  std::shared_ptr<engine::Font> TextFont;
  /// The mover that scrolls the column. Give it an AnimationSpeed of 1: at 0 a mover keeps its own
  /// speed and ignores the one the roll hands it.
  engine::Ref<BEH_SimpleAnimation> SimpleAnimation;

  /// Builds the column once; with AutoStart, plays on every call. Returns IsSetup.
  bool Setup() override;
  bool IsSetup() const override { return _isSetup; }
  void SetIsSetup(bool value) { _isSetup = value; }
  /// Logs the roll's speed and starts the mover from the start values it fixes now.
  void Play();
  /// For the input camera's new screen (a resize, fullscreen): the start on the new bottom edge and
  /// the speed that carries the column across the new height. A roll under way carries on as it
  /// is; the new start and speed take effect from the next play.
  void Relayout() override;

  /// World-unit height of the built column.
  float ColumnHeight() const { return _height; }
  float RollSpeed() const { return _rollSpeed; }

 private:
  struct TextLook {
    engine::Color color;
    engine::FontStyle style;
    float characterSize;
    float lineSpacing;
  };
  engine::TextMesh* AddText(const std::string& name, const std::string& text, const TextLook& look);
  /// Places a text at the column's bottom and grows the column by its height and `gap`.
  void Append(engine::TextMesh& text, float gap);
  /// The screen size, the start position and the roll speed for the input camera as it is now.
  void LayOutForScreen();
  bool IsRolling() const;

  float _height = 0.0f;
  engine::Vec2 _screenSize{0.0f};
  bool _simpleAnimationNotNull = false;
  bool _isSetup = false;
  float _rollSpeed = 0.0f;
};

}  // namespace common
