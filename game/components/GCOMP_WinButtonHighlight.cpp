#include "game/components/GCOMP_WinButtonHighlight.h"

#include "common/behaviours/BEH_SimpleAnimation.h"
#include "common/components/COMP_Sound.h"
#include "engine/GameObject.h"
#include "game/components/GCOMP_LevelController.h"

namespace game {

void GCOMP_WinButtonHighlight::Start() {
  _levelControllerNotNull = static_cast<bool>(LevelController);
  _objectSoundNotNull = static_cast<bool>(ObjectSound);
  if (!_levelControllerNotNull) {
    gameObject().SetActive(false);
    return;
  }
  Hide();
  _updateHighlightCR = StartRoutine(UpdateHighlight());
}

void GCOMP_WinButtonHighlight::Hide() {
  for (const engine::Ref<common::BEH_SimpleAnimation>& part : HighlighParts) {
    if (common::BEH_SimpleAnimation* p = part.get()) p->gameObject().SetActive(false);
  }
  _isActive = false;
}

void GCOMP_WinButtonHighlight::Show() {
  if (_objectSoundNotNull) {
    if (common::COMP_Sound* sound = ObjectSound.get()) sound->Play();
  }
  for (const engine::Ref<common::BEH_SimpleAnimation>& part : HighlighParts) {
    common::BEH_SimpleAnimation* p = part.get();
    if (p == nullptr) continue;
    p->gameObject().SetActive(true);
    p->PlayAnimation(p->MovementSpeed, p->Duration);
  }
  _isActive = true;
}

engine::Routine GCOMP_WinButtonHighlight::UpdateHighlight() {
  for (;;) {
    const GCOMP_LevelController* board = LevelController.get();
    // The controller reports a problem line until its first collision pass is over, so the board
    // counts as ready only once it has really been tested.
    const bool ready = board != nullptr && board->ConnectionsAvailableInLevel() == 0 && !board->HasProblemLine();
    if (!ready) {
      if (_isActive) Hide();
      _confirmationDelayDone = false;
    } else if (!_isActive && !_confirmationDelayDone) {
      // A board that is ready for a moment only (a node glides through a fit) must not light up:
      // it has to be found ready again after the delay.
      _confirmationDelayDone = true;
      co_await engine::WaitSeconds{ConfirmationDelay};
    } else if (!_isActive) {
      Show();
    }
    co_await engine::WaitSeconds{UpdateWait};
  }
}

}  // namespace game
