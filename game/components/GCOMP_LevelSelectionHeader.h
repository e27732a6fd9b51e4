// The level selection's header for the window's width: on a wide screen one strip, back and the
// counters on the left, the editor and a new game on the right; on a narrow one (portrait) two rows,
// back with the editor and a new game (set narrower where they must be), the counters under them
// (set smaller where they must be). The list of cards and its slider start below whichever it is.
// It is the first object the overlay lays out, so the anchors, the list and the slider it moves
// take their places after it, at set-up and after every resize.
#pragma once

#include <vector>

#include "common/abstracts/ABS_BasicGameObject3D.h"
#include "common/interfaces/IOverlayObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace common {
class COMP_Button;
class COMP_Container;
class COMP_Slider;
}  // namespace common

namespace game {

class GCOMP_LevelSelectionHeader : public common::ABS_BasicGameObject3D, public common::IOverlayObject {
 public:
  // --- configuration (scene data); overlay units ---------------------------------------------------
  /// The counters' plate and numbers, pinned top-left inside the safe margin as back is; the plate
  /// begins CountersLeft after the anchor's origin (beside back).
  engine::Ref<common::COMP_Container> CountersAnchor;
  /// The row of the editor and new-game buttons, pinned top-right, and those buttons left to right.
  engine::Ref<common::COMP_Container> ActionsAnchor;
  std::vector<engine::Ref<common::COMP_Button>> ActionButtons;
  /// The list (a bottom-left container sized in fractions of the screen), its slider's strip (a
  /// top-right anchor) and the slider.
  engine::Ref<common::COMP_Container> List;
  engine::Ref<common::COMP_Container> SliderAnchor;
  engine::Ref<common::COMP_Slider> Slider;
  /// The safe margin, the gap between two touch targets, the height of a button and the width of
  /// the back button before the counters.
  float Edge = 0.3f;
  float Gap = 0.25f;
  float ButtonHeight = 0.9f;
  float BackWidth = 0.9f;
  /// The action buttons' width on a wide screen, and their caption's size and share of the face.
  float ActionWidth = 2.5f;
  float CaptionCharacterSize = 0.025f;
  float CaptionShare = 0.84f;
  /// The counters' plate at full size, and its left edge in its anchor.
  engine::Vec2 CountersSize{6.0f, 0.9f};
  float CountersLeft = 1.15f;

  // --- overlay object ---------------------------------------------------------------------------------
  bool IsSetup() const override { return _isSetup; }
  /// Lays the header out for the input camera's screen. True.
  bool Setup() override;
  void Relayout() override;

  /// Read by tests: the header stands in two rows, and the list's top edge from the screen's top.
  bool Stacked() const { return _stacked; }
  float ListTop() const { return _listTop; }
  /// The screen width (overlay units) from which the header is one strip.
  float WideWidth() const;

 private:
  void Layout();

  bool _isSetup = false;
  bool _stacked = false;
  float _listTop = 0.0f;
};

}  // namespace game
