/*
 * Creates the controller's object and hands it the scene's main view.
 */
#include "content/parts/BackgroundController.h"

#include "common/components/COMP_View2D.h"
#include "content/parts/Views.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/components/GCOMP_BackgroundController.h"

namespace content {

game::GCOMP_BackgroundController* AddBackgroundController(engine::Scene& scene, const Views& views) {
  auto* controller = scene.CreateObject("Background Controller")->AddComponent<game::GCOMP_BackgroundController>();
  // Copied once, so the view must already be in `views` when this is called.
  controller->View2D = views.view;
  return controller;
}

}  // namespace content
