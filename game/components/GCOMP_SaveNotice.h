// The message that the player's progress could not be saved, and why, in their language. It stands
// over any scene the player can see while the session holds a failed save, until it has been there
// for a while: a save that fails as its scene moves on (a win, leaving a level, the options) is
// told by the scene that comes next, and a save that works takes the message away.
#pragma once

#include <string>

#include "common/constants/Enums.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine
namespace common {
class COMP_Label;
class COMP_SceneController;
}  // namespace common

namespace game {

class SaveFailure;

class GCOMP_SaveNotice : public engine::Behaviour {
 public:
  /// The message; what it holds (a plate behind it) shows and hides with it. Hidden at the start.
  engine::Ref<common::COMP_Label> Label;
  /// The plate behind the message, a child of the label; may be absent. It is fitted to the text
  /// (PlateMargin round it), and the text moves up as it takes more lines, so the plate's bottom
  /// edge stays where it was built.
  engine::Ref<engine::SpriteRenderer> Plate;
  float PlateMargin = 0.15f;
  /// The camera that draws the message; may be absent. A screen too narrow for `LineWidth` (a
  /// portrait window) gets lines that keep `ScreenMargin` from both edges, and a message pinned
  /// to the left edge keeps its left side there.
  engine::Ref<engine::Camera> OverlayCamera;
  float LineWidth = 7.0f;
  float ScreenMargin = 0.3f;
  bool PinnedLeft = false;
  /// On such a narrow screen the controls along the bottom edge take its whole width: the plate
  /// stands this much higher, above them.
  float NarrowLift = 0.0f;
  /// While it runs a transition the message waits: the curtain would cover it.
  engine::Ref<common::COMP_SceneController> SceneController;
  /// The message: a text whose "{0}" is the reason, one of the three reason texts.
  common::GameTextGroup TextGroup = common::GameTextGroup::Label;
  int MessageTextId = 0;
  int DiskFullTextId = 0;
  int NoPermissionTextId = 0;
  int OtherReasonTextId = 0;
  /// Seconds the player has the message before it goes, counted across scenes.
  float Seconds = 5.0f;

  void Start() override;
  void Update() override;

  /// Whether the message is on screen.
  bool IsShowing() const { return _showing; }
  /// The message for a failure in the player's language (English where the game text has none).
  std::string MessageFor(const SaveFailure& failure) const;

 private:
  void Show(const SaveFailure& failure);
  void Hide();

  void FitPlate(common::COMP_Label& label);
  /// The width the message's lines may take on the screen as it is now.
  float LineWidthNow() const;

  bool _showing = false;
  /// Where the plate's bottom edge was built, in the label's parent; measured at the start.
  float _plateBottom = 0.0f;
  bool _plateMeasured = false;
  /// Where the label's centre and the plate's left edge were built (PinnedLeft).
  float _labelX = 0.0f;
  float _plateLeft = 0.0f;
  /// How much wider than its lines the plate was built.
  float _plateExtra = 0.0f;
  /// The line width the message on screen was laid out for.
  float _shownLineWidth = 0.0f;
  /// SaveFailure::number of the failure on screen.
  int _shownNumber = 0;
};

}  // namespace game
