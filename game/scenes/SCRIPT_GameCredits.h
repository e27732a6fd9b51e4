// The script of a scene that only shows the credits: the credits roll does the work, so this
// script has nothing to prepare and reports that it is not set up.
#pragma once

#include "common/abstracts/ABS_GameObjectBase.h"
#include "common/interfaces/ISceneScript.h"
#include "engine/Object.h"

namespace common {
class COMP_SceneController;
}

namespace game {

class SCRIPT_GameCredits : public common::ABS_GameObjectBase, public common::ISceneScript {
 public:
  engine::Ref<common::COMP_SceneController> SceneController;

  /// Does nothing; false.
  bool Setup() override;
  bool IsSetup() const { return _isSetup; }

 private:
  /// Nothing sets it: the roll needs no preparing from here.
  bool _isSetup = false;
};

}  // namespace game
