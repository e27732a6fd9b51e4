// Draws the player's eye to the check button once the board looks solved: every connection made
// and no line in trouble at two checks a confirmation delay apart. Hidden again as soon as it is not.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace common {
class BEH_SimpleAnimation;
class COMP_Sound;
}  // namespace common

namespace game {

class GCOMP_LevelController;

class GCOMP_WinButtonHighlight : public engine::Behaviour {
 public:
  // --- configuration (scene data) -----------------------------------------------------------------
  /// The board to watch; without it the highlight switches its own object off at start.
  engine::Ref<GCOMP_LevelController> LevelController;
  /// Shown and animated together.
  std::vector<engine::Ref<common::BEH_SimpleAnimation>> HighlighParts;
  /// Played when the highlight appears; may be absent.
  engine::Ref<common::COMP_Sound> ObjectSound;
  /// Seconds between two looks at the board.
  float UpdateWait = 0.5f;
  /// Extra seconds the board must stay ready before the highlight appears.
  float ConfirmationDelay = 1.0f;

  /// True while the parts are shown.
  bool IsActive() const { return _isActive; }

  void Start() override;

 private:
  void Hide();
  void Show();
  engine::Routine UpdateHighlight();

  bool _levelControllerNotNull = false;
  bool _objectSoundNotNull = false;
  bool _confirmationDelayDone = false;
  bool _isActive = false;
  engine::RoutineHandle _updateHighlightCR;
};

}  // namespace game
