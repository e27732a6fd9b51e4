#include "common/components/COMP_SceneController.h"

#include <cstddef>
#include <exception>
#include <string>

#include "common/abstracts/ABS_GameObjectBase.h"
#include "common/components/COMP_Button.h"
#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_View2D.h"
#include "common/components/COMP_View2DOverlay.h"
#include "common/devtools/DEV_Log.h"
#include "common/helpers/RecursiveHelper.h"
#include "common/interfaces/ISceneScript.h"
#include "common/shared/Session.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"

namespace common {

void COMP_SceneController::Update() {
  const engine::Input& keys = input();
  if (keys.KeyPressed("escape")) {
    // A dialog takes Esc first: it is modal, so the key must not reach what lies behind it.
    if (!RefuseOpenDialog() && !_inTransition) {
      if (ISceneScript* script = Script()) script->OnEscape();
    }
  } else if (keys.KeyPressed("return") || keys.KeyPressed("keypad enter")) {
    AcceptOpenDialog();
  }
}

bool COMP_SceneController::AcceptOpenDialog() {
  if (_inTransition) return false;
  // List order decides between several open dialogs: the earliest that is open and unlocked is the
  // only one considered. A locked dialog is passed over, so one further down can still be
  // accepted.
  for (const engine::Ref<COMP_Dialog>& ref : SceneDialogues) {
    COMP_Dialog* dialog = ref.get();
    if (dialog == nullptr || !dialog->IsOpen() || dialog->IsLocked()) continue;
    // As a tap on the accept button would: its command goes to the dialog, which answers and closes.
    const COMP_Button* accept = dialog->BTN_Accept.get();
    // A missing or disabled accept button ends the search instead of moving on, so Enter does not
    // reach a dialog later in the list.
    if (accept == nullptr || !accept->enabled()) return false;
    dialog->ReceiveCommand(accept->Command, accept->Arguments);
    return true;
  }
  return false;
}

bool COMP_SceneController::RefuseOpenDialog() {
  if (_inTransition) return false;
  for (const engine::Ref<COMP_Dialog>& ref : SceneDialogues) {
    COMP_Dialog* dialog = ref.get();
    if (dialog == nullptr || !dialog->IsOpen()) continue;
    // The buttons in use: a single-page dialog may have left out its refuse or close button, and a
    // paged one has only close.
    const auto inUse = [dialog](const engine::Ref<COMP_Button>& wanted) -> const COMP_Button* {
      const COMP_Button* button = wanted.get();
      if (button == nullptr || !button->enabled()) return nullptr;
      for (const engine::Ref<COMP_Button>& b : dialog->Buttons()) {
        if (b.get() == button) return button;
      }
      return nullptr;
    };
    const COMP_Button* refuse = inUse(dialog->BTN_Refuse);
    if (refuse == nullptr) refuse = inUse(dialog->BTN_Close);
    if (refuse != nullptr) {
      dialog->ReceiveCommand(refuse->Command, refuse->Arguments);
    } else {
      dialog->Close();
    }
    return true;
  }
  return false;
}

void COMP_SceneController::Start() {
  engine().SetTargetFrameRate(Session::TargetFrameRate);
  if (COMP_View2D* view = View2D.get()) view->Setup();
  if (COMP_View2DOverlay* overlay = View2DOverlay.get()) overlay->Setup();
  for (const engine::Ref<COMP_Dialog>& dialog : SceneDialogues) {
    if (COMP_Dialog* d = dialog.get()) d->RecalculateHiddenPosition();
  }
  SetupScript();
  ApplyVolume();
}

ISceneScript* COMP_SceneController::Script() const {
  return dynamic_cast<ISceneScript*>(SceneScript.get());
}

void COMP_SceneController::SetupScript() {
  engine::Component* component = SceneScript.get();
  if (component == nullptr) return;
  // The reference holds a plain component, so whether it implements ISceneScript is only known
  // here; the cast gives null when it does not.
  auto* script = dynamic_cast<ISceneScript*>(component);
  if (script == nullptr) {
    DEV_Log::Log(gameObject().name(), component->gameObject().name() + " has no scene script to set up.");
    return;
  }
  // A script that fails in its set-up leaves the scene running; its result is not used.
  try {
    script->Setup();
  } catch (const std::exception& e) {
    DEV_Log::Log(gameObject().name(), e.what());
  } catch (...) {
    // Whatever was thrown, the scene goes on being set up.
    DEV_Log::Log(gameObject().name(), component->gameObject().name() + " failed in its set-up.");
  }
}

void COMP_SceneController::ApplyVolume() {
  // Calling an empty std::function throws, so an unfilled hook is tested first and leaves the
  // volume as it is.
  if (!PlayerAudioVolume) return;
  const std::optional<float> volume = PlayerAudioVolume();
  if (!volume) return;
  engine::AudioSystem& audio = engine().audio();
  audio.SetVolume(*volume);
  // Pausing follows the volume in both directions: 0 pauses the audio, and a later 0.4 lets it run
  // again.
  audio.SetPaused(*volume <= 0.0f);
}

void COMP_SceneController::TransitionToScene(int sceneIndex) {
  engine::Engine& e = engine();
  // The index is checked before any state changes, so a bad one neither raises _inTransition nor
  // disturbs a transition already under way.
  if (!e.HasScene(sceneIndex)) {
    // Nothing fades: the player stays where they are, and the log says which scene is missing.
    engine::DebugLog("No scene with build index " + std::to_string(sceneIndex) + " in the build; the transition is ignored.");
    return;
  }
  _inTransition = true;
  if (COMP_View2D* view = View2D.get()) view->Fade(FadeDirection::In);
  if (COMP_View2DOverlay* overlay = View2DOverlay.get()) overlay->Fade(FadeDirection::In);
  // The earlier routine has to stop before the new one starts, otherwise both would reach
  // LoadScene, each with its own index.
  StopRoutine(_transitionRoutine);
  _transitionRoutine = StartRoutine(TransitionToSceneRoutine(sceneIndex));
}

engine::Routine COMP_SceneController::TransitionToSceneRoutine(int sceneIndex) {
  // A scene without views loads at once; one with views a frame after its curtains have finished.
  bool wait = View2D || View2DOverlay;
  // Without views the loop is skipped and _inTransition stays true up to the load call. With
  // views, each pass reads the fades first and yields afterwards, so the pass that finds them
  // finished still waits once.
  while (wait) {
    wait = (View2D && View2D->IsFading()) || (View2DOverlay && View2DOverlay->IsFading());
    _inTransition = wait;
    co_await engine::EndOfFrame{};
  }
  engine().LoadScene(sceneIndex);
}

void COMP_SceneController::ReloadScene() { TransitionToScene(engine().activeSceneIndex()); }

void COMP_SceneController::ReloadGame() {
  // The sessions are cleared as soon as the reload is requested, not at the load, so code still
  // running during the fade already meets the cleared state.
  Session::Clear();
  if (ClearGameSession) ClearGameSession();
  TransitionToScene(GameScenes::SCN_Game);
}

void COMP_SceneController::CloseAllDialogues() {
  for (const engine::Ref<COMP_Dialog>& dialog : SceneDialogues) {
    if (COMP_Dialog* d = dialog.get()) d->Close(false, true);
  }
}

bool COMP_SceneController::OpenDialog(int index) {
  CloseAllDialogues();
  if (index < 0 || static_cast<std::size_t>(index) >= SceneDialogues.size()) return false;
  COMP_Dialog* dialog = SceneDialogues[static_cast<std::size_t>(index)].get();
  if (dialog == nullptr) return false;
  dialog->Open();
  return true;
}

void COMP_SceneController::EnableOverlayObject(ABS_GameObjectBase* overlayObject) {
  if (overlayObject == nullptr) return;
  overlayObject->SetEnabled(true);
  // All descendants end on the Overlay layer, whatever layer each had before; this also brings
  // back an object that DisableOverlayObject moved to Invisible.
  RecursiveHelper::SetLayerRecursively(&overlayObject->gameObject(), LayerIndex(Layer::Overlay));
}

void COMP_SceneController::DisableOverlayObject(ABS_GameObjectBase* overlayObject, bool stayVisible) {
  if (overlayObject == nullptr) return;
  overlayObject->SetEnabled(false);
  if (!stayVisible) RecursiveHelper::SetLayerRecursively(&overlayObject->gameObject(), LayerIndex(Layer::Invisible));
}

}  // namespace common
