/*
 * Opens one configured dialog through the scene controller, the first time it is set up. A missing
 * controller or an unusable index is logged and still counts as set up.
 */
#include "game/scenes/SCRIPT_Tutorial.h"

#include <cstddef>

#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_SceneController.h"
#include "common/devtools/DEV_Log.h"
#include "engine/GameObject.h"

namespace game {

bool SCRIPT_Tutorial::Setup() {
  if (_isSetup) return true;
  // Set before the controller is looked up, so a failed first call is not tried again.
  _isSetup = true;
  common::COMP_SceneController* controller = SceneController.get();
  if (controller == nullptr) {
    common::DEV_Log::Log(gameObject().name(), "No scene controller: the tutorial cannot be opened.");
    return true;
  }
  controller->CloseAllDialogues();
  const std::size_t index = static_cast<std::size_t>(TutorialDialogIndex);
  // With two dialogs, indexes 0 and 1 pass, while -1 and 2 are logged.
  if (TutorialDialogIndex < 0 || index >= controller->SceneDialogues.size()) {
    common::DEV_Log::Log(gameObject().name(), "The tutorial dialog index names no dialog of the scene.");
    return true;
  }
  if (common::COMP_Dialog* dialog = controller->SceneDialogues[index].get()) dialog->Open();
  return true;
}

}  // namespace game
