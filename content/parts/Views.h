// The scene's cameras: the main view with its board camera and the overlay view with the interface
// camera, each with its curtain. The main view's object is its drag surface: it sits on the
// CameraHandle layer, above the nodes, so a touch on a node reaches the node (the touch input takes
// the lowest layer) and a touch on empty board reaches the view.
#pragma once

#include "content/Theme.h"
#include "engine/Math.h"

namespace common {
class COMP_CameraCurtain;
class COMP_View2D;
class COMP_View2DOverlay;
}  // namespace common
namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace content {

struct ViewsDef {
  /// A main view with its board camera; without it the scene shows only its interface.
  bool main = true;
  bool overlay = true;
  /// Each view closes and opens a curtain of CurtainColor when the scene changes.
  bool curtains = true;
  engine::Color curtainColor = theme::kInk;
  /// The main camera's clear colour until a background controller picks one.
  engine::Color clearColor = theme::kInk;
  /// Zoom range of the main camera (half visible heights) and the zoom's start.
  float maxCameraSize = theme::kBoardCameraSize;
  float minCameraSize = 2.0f;
  /// The board follows the finger one to one.
  float cameraSpeed = 1.0f;
  float timeToRefreshInBounds = 0.5f;
  /// 100 times the widest zoom: the view is never pulled back to the centre.
  float autoCenterStartPercent = 100.0f;
  float mouseWheelZoomSpeed = 0.1f;
  float mouseWheelZoomSmoothTime = 0.1f;
  float pinchZoomSpeed = 0.002f;
  float pinchZoomSmoothTime = 0.05f;
};

/// What AddViews made; absent parts are nullptr.
struct Views {
  common::COMP_View2D* view = nullptr;
  engine::Camera* mainCamera = nullptr;
  common::COMP_CameraCurtain* mainCurtain = nullptr;
  common::COMP_View2DOverlay* overlay = nullptr;
  engine::Camera* overlayCamera = nullptr;
  common::COMP_CameraCurtain* overlayCurtain = nullptr;
};

/// Makes "Main View" (with "Main Camera" below it) and "Overlay View" (with "Overlay Camera").
/// The overlay's OverlayObjects list starts empty: the parts that make interface objects append
/// to it, in the order the builder calls them.
Views AddViews(engine::Scene& scene, const ViewsDef& def = {});

}  // namespace content
