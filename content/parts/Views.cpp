/*
 * Builds up to two views, each with its own camera and, if asked for, a curtain for fades. The
 * main view's camera draws the world and the overlay's camera draws the interface; culling masks
 * keep the two apart. The returned Views carries the pointers that AddSceneController reads, and a
 * view that was not asked for is left unset there.
 */
#include "content/parts/Views.h"

#include "common/behaviours/BEH_SmoothProperties.h"
#include "common/components/COMP_CameraCurtain.h"
#include "common/components/COMP_View2D.h"
#include "common/components/COMP_View2DOverlay.h"
#include "common/constants/Enums.h"
#include "content/Assets.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace content {

namespace {

using common::Layer;
using theme::Bit;

// In front of everything its camera draws, between the camera and the world.
constexpr float kCurtainZ = 1.0f;

// Everything but the interface and what no camera draws; the curtain layer is the main camera's.
constexpr std::uint32_t kMainCullingMask = ~(Bit(Layer::Overlay) | Bit(Layer::Invisible));
// A single layer, so the main curtain, which has a layer of its own, is not drawn a second time by
// this camera.
constexpr std::uint32_t kOverlayCullingMask = Bit(Layer::Overlay);

engine::Camera* AddCamera(engine::Scene& scene, const char* name, engine::Transform& parent, float size) {
  engine::GameObject* go = scene.CreateObject(name, &parent);
  go->transform().SetLocalPosition(engine::Vec3(0.0f, 0.0f, theme::kCameraZ));
  auto* camera = go->AddComponent<engine::Camera>();
  // The orthographic size is half the visible height: a size of 5 shows 10 units from bottom to
  // top.
  camera->SetOrthographicSize(size);
  return camera;
}

// A flat sprite over the camera's widest view, on `layer`.
common::COMP_CameraCurtain* AddCurtain(engine::Scene& scene, engine::Camera& camera, float cameraSize, Layer layer,
                                       const engine::Color& color) {
  engine::GameObject* go = scene.CreateObject("Curtain", &camera.transform());
  // The position is local to the camera, so the curtain moves along with it.
  go->transform().SetLocalPosition(engine::Vec3(0.0f, 0.0f, kCurtainZ));
  go->SetLayer(common::LayerIndex(layer));
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite(LoadSprite(scene, "camera_curtain.svg"));
  // Twice the camera size is the full visible height, and the width allows for the widest window:
  // a size of 5 gives a curtain 10 high and 10 times kWidestAspect wide.
  const float height = 2.0f * cameraSize;
  sprite->SetSize(engine::Vec2(height * theme::kWidestAspect, height));
  sprite->SetSortingOrder(theme::kCurtainOrder);
  auto* curtain = go->AddComponent<common::COMP_CameraCurtain>();
  curtain->CurtainMaterial = engine::Material::Create(engine::Color::White());
  curtain->CurtainColor = color;
  curtain->SpriteRenderer = sprite;
  return curtain;
}

}  // namespace

Views AddViews(engine::Scene& scene, const ViewsDef& def) {
  Views made;
  if (def.main) {
    engine::GameObject* go = scene.CreateObject("Main View");
    // The view's own object takes the drag layer, which the main touch mask of SceneControllerDef
    // includes; without it a finger on empty board would find nothing to drag.
    go->SetLayer(common::LayerIndex(Layer::CameraHandle));
    go->AddComponent<common::BEH_SmoothProperties>();
    auto* view = go->AddComponent<common::COMP_View2D>();
    // The camera starts at its largest size, fully zoomed out.
    made.mainCamera = AddCamera(scene, "Main Camera", go->transform(), def.maxCameraSize);
    made.mainCamera->SetBackgroundColor(def.clearColor);
    made.mainCamera->SetCullingMask(kMainCullingMask);
    view->MainCamera = made.mainCamera;
    view->MaxCameraSize = def.maxCameraSize;
    view->MinCameraSize = def.minCameraSize;
    view->CameraSpeed = def.cameraSpeed;
    view->TimeToRefreshInBounds = def.timeToRefreshInBounds;
    view->AutoCenterStartPercent = def.autoCenterStartPercent;
    view->MouseWheelZoomSpeed = def.mouseWheelZoomSpeed;
    view->MouseWheelZoomSmoothTime = def.mouseWheelZoomSmoothTime;
    view->DoubleTouchZoomSpeedMultiplier = def.pinchZoomSpeed;
    view->DoubleTouchZoomSmoothTime = def.pinchZoomSmoothTime;
    if (def.curtains) {
      // Sized for the largest camera size, not the current one, so it still covers the screen at
      // any zoom within the limits. Its object is left active, unlike the overlay's curtain.
      made.mainCurtain = AddCurtain(scene, *made.mainCamera, def.maxCameraSize, Layer::CameraCurtain, def.curtainColor);
      view->CameraCurtain = made.mainCurtain;
    }
    made.view = view;
  }
  if (def.overlay) {
    engine::GameObject* go = scene.CreateObject("Overlay View");
    auto* overlay = go->AddComponent<common::COMP_View2DOverlay>();
    made.overlayCamera = AddCamera(scene, "Overlay Camera", go->transform(), theme::kOverlayCameraSize);
    made.overlayCamera->SetCullingMask(kOverlayCullingMask);
    made.overlayCamera->SetDepth(1.0f);
    // Over a main camera only depth is cleared, since a solid clear would wipe the world already
    // drawn. Alone, this camera has to paint the background itself, and only then does the clear
    // colour set below show.
    made.overlayCamera->SetClearFlags(def.main ? engine::CameraClearFlags::DepthOnly : engine::CameraClearFlags::SolidColor);
    made.overlayCamera->SetBackgroundColor(def.clearColor);
    overlay->OverlayCamera = made.overlayCamera;
    if (def.curtains) {
      // On the interface's layer, so the main camera never draws it; inactive until a fade.
      made.overlayCurtain =
          AddCurtain(scene, *made.overlayCamera, theme::kOverlayCameraSize, Layer::Overlay, def.curtainColor);
      made.overlayCurtain->gameObject().SetActive(false);
      overlay->CameraCurtain = made.overlayCurtain;
    }
    made.overlay = overlay;
  }
  return made;
}

}  // namespace content
