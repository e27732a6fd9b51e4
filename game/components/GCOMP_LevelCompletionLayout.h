// The level completion's panel for the window's shape. A screen wide enough for the panel and the
// safe margins keeps it as the scene built it: the heading and the praise over the won card, the
// tip's plate below. A narrower one (portrait) keeps every text at its size and wraps it again to
// the screen's width inside the margins; the heading, the praise, the card and the tip's plate (as
// tall as its text) stand in one column, centred in the room above the continue button. Where the
// room is short the card is set smaller, down to MinCardScale; a tip too long for the room even so
// takes the small size, and the card is set as large as the room then holds. The reward panels
// do the same: each title wrapped to the width over its picture, at the body size where the title
// size would push the picture into the continue button's row. It lays out before the panels'
// anchors, at set-up and after every resize, and again when the script has put the texts in.
#pragma once

#include <vector>

#include "common/abstracts/ABS_BasicGameObject3D.h"
#include "common/interfaces/IOverlayObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace common {
class COMP_Container;
class COMP_Label;
}  // namespace common

namespace engine {
class ClipArea2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class GCOMP_LevelCompletionLayout : public common::ABS_BasicGameObject3D, public common::IOverlayObject {
 public:
  // --- configuration (scene data); overlay units ---------------------------------------------------
  /// The panel: a centred anchor as high as the screen, its origin the top-left corner.
  engine::Ref<common::COMP_Container> Panel;
  /// Centred on the panel's middle line, top to bottom.
  engine::Ref<common::COMP_Label> Heading;
  engine::Ref<common::COMP_Label> Praise;
  engine::Ref<engine::Transform> Card;
  /// The tip's plate (centred on its position) and its two texts, left-aligned inside its padding.
  engine::Ref<engine::SpriteRenderer> TipPlate;
  engine::Ref<common::COMP_Label> TipHeading;
  engine::Ref<common::COMP_Label> Tip;
  /// The safe margin, and the room the continue button's row takes at the bottom with its gap.
  float Edge = 0.3f;
  float BottomRow = 1.15f;
  /// The card at its built scale: its height on the screen (from its frame's top edge to the
  /// bottom of its touch area) and from that top edge down to the card's origin; the smallest
  /// scale the column may set it at.
  float CardHeight = 3.2f;
  float CardTopToOrigin = 2.0f;
  float MinCardScale = 1.1f;
  /// In a narrow screen's column: below the heading, the praise and the card.
  float HeadingGap = 0.15f;
  float PraiseGap = 0.3f;
  float CardGap = 0.3f;
  /// The tip's plate: its padding, and where the tip starts below the top of its heading.
  float TipPad = 0.3f;
  float TipHeadingLine = 0.4f;
  /// The tip's smaller size, for one too long for the column at its own.
  float TipSmallCharacterSize = 0.025f;
  /// A reward panel: a centred anchor as high as the screen, its title centred over its picture
  /// (a square of PictureSize, centred on its position).
  struct Reward {
    engine::Ref<common::COMP_Container> panel;
    engine::Ref<common::COMP_Label> title;
    engine::Ref<engine::Transform> picture;
  };
  std::vector<Reward> Rewards;
  float PictureSize = 3.6f;
  /// Between a reward's title and its picture in a narrow screen's column; the title's size there
  /// when its own would not leave the picture room.
  float RewardGap = 0.3f;
  float RewardSmallCharacterSize = 0.035f;
  /// The window the credits roll rises in (a clip area about the overlay camera's centre, disabled
  /// where the screen is wide: there the crown stands right of the roll). In a narrow screen's
  /// column the crown is centred, so the roll shows only below the picture of the reward
  /// `CreditsBelowReward` (the crown's, an index into Rewards), CreditsGap clear of it.
  engine::Ref<engine::ClipArea2D> CreditsWindow;
  int CreditsBelowReward = -1;
  float CreditsGap = 0.3f;

  // --- overlay object ---------------------------------------------------------------------------------
  bool IsSetup() const override { return _isSetup; }
  /// Takes the built panel as the wide arrangement and lays the panel out for the input camera's
  /// screen. True.
  bool Setup() override;
  void Relayout() override;
  /// Lays the panel out again for the texts it shows now (the script calls it once it has put in
  /// the praise and the tip).
  void Arrange();

  /// Read by tests: the panel stands in the narrow column; the tip is at its small size there.
  bool Narrow() const { return _narrow; }
  bool SmallTip() const { return _smallTip; }

 private:
  struct Place {
    engine::Vec3 position{0.0f};
    float lineWidth = 0.0f;
  };
  void Layout();
  void LayOutWide();
  void LayOutNarrow(float width);
  void LayOutRewardsNarrow(float width);
  /// The column's height with the texts as they are wrapped now and the card at `cardScale`.
  float ColumnHeight(float cardScale) const;

  bool _isSetup = false;
  bool _narrow = false;
  bool _smallTip = false;
  // The panel as built.
  float _panelWidth = 0.0f;
  Place _heading, _praise, _tipHeading, _tip;
  engine::Vec3 _card{0.0f};
  engine::Vec3 _cardScale{1.0f};
  engine::Vec3 _plate{0.0f};
  engine::Vec2 _plateSize{0.0f};
  float _tipCharacterSize = 0.0f;
  struct RewardPlace {
    float width = 0.0f;
    engine::Vec2 offset{0.0f};
    Place title;
    float titleCharacterSize = 0.0f;
    engine::Vec3 picture{0.0f};
  };
  std::vector<RewardPlace> _rewards;
};

}  // namespace game
