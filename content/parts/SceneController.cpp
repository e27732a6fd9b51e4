/*
 * Puts the scene's controller and its input components on one object and wires them to the views
 * and to the game session. The session is reached through two function pointers, so the controller
 * needs no game type. Without a usable view only the controller is made.
 */
#include "content/parts/SceneController.h"

#include <optional>

#include "common/components/COMP_MouseInput.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_TouchInput2D.h"
#include "common/components/COMP_View2D.h"
#include "common/components/COMP_View2DOverlay.h"
#include "content/parts/Views.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/shared/Session.h"

namespace content {

namespace {

// Gives no value until a profile with options is loaded, so the caller can tell "not known yet"
// from a volume of 0.
std::optional<float> PlayerAudioVolume() {
  const std::optional<game::DTO_Profile>& profile = game::Session::dto_Progress.Profile;
  if (!profile || !profile->Options) return std::nullopt;
  return profile->Options->AudioVolume;
}

}  // namespace

SceneControllerParts AddSceneController(engine::Scene& scene, const SceneControllerDef& def) {
  SceneControllerParts made;
  engine::GameObject* go = scene.CreateObject("Scene Controller");
  made.controller = go->AddComponent<common::COMP_SceneController>();
  made.controller->ClearGameSession = &game::Session::Clear;
  made.controller->PlayerAudioVolume = &PlayerAudioVolume;
  const Views* views = def.views;
  // A Views object with neither view set counts as no views, and the touch and mouse pointers stay
  // null.
  if (views == nullptr || (views->view == nullptr && views->overlay == nullptr)) return made;

  made.controller->View2D = views->view;
  made.controller->View2DOverlay = views->overlay;
  made.touch = go->AddComponent<common::COMP_TouchInput2D>();
  if (views->view != nullptr) made.touch->View2D = views->view;
  if (views->overlay != nullptr) made.touch->View2DOverlay = views->overlay;
  made.touch->MainCameraLayerMasks = {def.mainTouchLayers};
  made.touch->OverlayCameraLayerMasks = {def.overlayTouchLayers};
  made.touch->MaxRaycastHits = def.maxRaycastHits;

  engine::Ref<engine::GameObject> wheel = def.wheelListener;
  // The main view is only the fallback. With an overlay alone and no listener named, the wheel has
  // no target and no mouse component is made.
  if (!wheel && views->view != nullptr) wheel = &views->view->gameObject();
  if (wheel) {
    made.mouse = go->AddComponent<common::COMP_MouseInput>();
    made.mouse->Listener = wheel;
  }
  return made;
}

}  // namespace content
