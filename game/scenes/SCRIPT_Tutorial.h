// The script of a tutorial scene: its one task is to open the scene's tutorial dialog when the
// scene is set up.
#pragma once

#include "common/abstracts/ABS_GameObjectBase.h"
#include "common/interfaces/ISceneScript.h"
#include "engine/Object.h"

namespace common {
class COMP_SceneController;
}

namespace game {

class SCRIPT_Tutorial : public common::ABS_GameObjectBase, public common::ISceneScript {
 public:
  engine::Ref<common::COMP_SceneController> SceneController;
  /// Index of the tutorial dialog in the controller's SceneDialogues.
  int TutorialDialogIndex = 0;

  /// Closes every dialog of the scene and opens the tutorial one; once (a second call does
  /// nothing). True.
  bool Setup() override;

 private:
  bool _isSetup = false;
};

}  // namespace game
