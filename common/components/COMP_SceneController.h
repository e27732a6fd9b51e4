// The one controller of each scene the player sees. Before the scene's first frame it sets the
// frame rate, sets up the views, the dialogs and the scene script and applies the player's sound
// volume. Afterwards it is the one way out of the scene: a transition closes the views' curtains,
// waits until they have finished and loads the next scene by build index. It also closes every
// dialog at once and switches overlay objects on and off.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "common/constants/Enums.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace common {

class ABS_GameObjectBase;
class COMP_Dialog;
class COMP_View2D;
class COMP_View2DOverlay;
class ISceneScript;

class COMP_SceneController : public engine::Behaviour {
 public:
  /// The main view; optional.
  engine::Ref<COMP_View2D> View2D;
  /// The overlay view; optional.
  engine::Ref<COMP_View2DOverlay> View2DOverlay;
  /// Expected to implement ISceneScript; set up once the views and dialogs are.
  engine::Ref<engine::Component> SceneScript;
  /// Every dialog of the scene; scene scripts open them by index.
  std::vector<engine::Ref<COMP_Dialog>> SceneDialogues;

  // The game layer's part of a reload and of the player's volume, which this layer cannot see; the
  // scene data fills them in.
  /// Clears the game layer's session; called after the common Session's Clear on a game reload.
  std::function<void()> ClearGameSession;
  /// The player's sound volume, or nothing when the profile has none (the volume is then left).
  std::function<std::optional<float>()> PlayerAudioVolume;

  /// The scene's set-up, in order: frame rate, views, dialogs' hidden positions, scene script,
  /// volume.
  void Start() override;
  /// Enter (or the keypad's) accepts the open dialog, as a tap on its accept button would. Esc
  /// closes the open dialog, as its refuse or close button would; with none open it goes to the
  /// scene script (OnEscape), which goes back, opens its exit dialog or quits.
  void Update() override;

  /// Sends the first open, unlocked dialog's accept command to it; false when there is none or a
  /// transition runs.
  bool AcceptOpenDialog();
  /// Closes the first open dialog as its refuse button would, else as its close button would, else
  /// without an answer (a dialog whose only button is its accept). Locked dialogs too: their refuse
  /// and close buttons work while locked. False when none is open or a transition runs.
  bool RefuseOpenDialog();

  /// Closes the curtains, waits until they have finished and loads the scene. An index without a
  /// scene in the build writes one debug-log line and is otherwise ignored. A second request while
  /// one runs replaces it.
  void TransitionToScene(GameScenes scene) { TransitionToScene(static_cast<int>(scene)); }
  void TransitionToScene(int sceneIndex);
  /// A transition to the active scene.
  void ReloadScene();
  /// Clears both sessions, common first, and moves to the start-up scene, which loads everything
  /// again.
  void ReloadGame();
  /// Closes every dialog, silently, in list order.
  void CloseAllDialogues();
  /// Closes every dialog, then opens the one at `index` in SceneDialogues. False, with every dialog
  /// closed, when the index names no dialog of the list.
  bool OpenDialog(int index);
  /// Enables the object and shows it on the Overlay layer, descendants included.
  void EnableOverlayObject(ABS_GameObjectBase* overlayObject);
  /// Disables the object (it no longer reacts to touches) and, unless `stayVisible`, moves it and
  /// its descendants to the Invisible layer.
  void DisableOverlayObject(ABS_GameObjectBase* overlayObject, bool stayVisible);

  /// True from a transition's start until its curtains have finished; scene scripts ignore
  /// commands meanwhile.
  bool InTransition() const { return _inTransition; }

 private:
  void SetupScript();
  ISceneScript* Script() const;
  void ApplyVolume();
  engine::Routine TransitionToSceneRoutine(int sceneIndex);

  bool _inTransition = false;
  engine::RoutineHandle _transitionRoutine;
};

}  // namespace common
