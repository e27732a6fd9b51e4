/*
 * Opens one dialog through the scene controller during setup, and logs a failure instead of
 * reporting it to the caller.
 */
#include "game/scenes/SCRIPT_Tutorial.h"

#include "common/components/COMP_SceneController.h"
#include "common/devtools/DEV_Log.h"
#include "engine/GameObject.h"

namespace game {

bool SCRIPT_Tutorial::Setup() {
  if (_isSetup) return true;
  // Set before the checks, so a missing controller or a refused index is not retried by later
  // calls.
  _isSetup = true;
  common::COMP_SceneController* controller = SceneController.get();
  if (controller == nullptr) {
    common::DEV_Log::Log(gameObject().name(), "No scene controller: the tutorial cannot be opened.");
    return true;
  }
  if (!controller->OpenDialog(TutorialDialogIndex)) {
    common::DEV_Log::Log(gameObject().name(), "The tutorial dialog index names no dialog of the scene.");
  }
  return true;
}

}  // namespace game
