// The one controller of a scene with its input: the scene controller (with the game layer's part of
// a reload and of the player's volume filled in), the touch input searching the overlay camera
// first and the main camera second, and the mouse wheel sent to the main view.
#pragma once

#include <cstdint>

#include "content/Theme.h"
#include "engine/Object.h"

namespace common {
class COMP_MouseInput;
class COMP_SceneController;
class COMP_TouchInput2D;
}  // namespace common
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

struct Views;

struct SceneControllerDef {
  /// The views the controller sets up and fades and the input searches; none makes a controller
  /// without input (the start-up scene).
  const Views* views = nullptr;
  /// What a finger can touch through each camera. The main view's own layer (CameraHandle) is the
  /// highest, so anything else under the finger wins over the drag surface.
  std::uint32_t mainTouchLayers = theme::Bit(common::Layer::Nodes) | theme::Bit(common::Layer::LineHandles) |
                                  theme::Bit(common::Layer::Markers) | theme::Bit(common::Layer::CameraHandle);
  std::uint32_t overlayTouchLayers = theme::Bit(common::Layer::Overlay);
  int maxRaycastHits = 3;
  /// Receives the wheel; empty means the main view (a scrolling list names its container).
  engine::Ref<engine::GameObject> wheelListener;
};

struct SceneControllerParts {
  common::COMP_SceneController* controller = nullptr;
  /// nullptr without views.
  common::COMP_TouchInput2D* touch = nullptr;
  /// nullptr without views or wheel listener.
  common::COMP_MouseInput* mouse = nullptr;
};

/// Makes "Scene Controller". The builder still links its SceneScript and SceneDialogues (AddDialog
/// appends its dialog itself).
SceneControllerParts AddSceneController(engine::Scene& scene, const SceneControllerDef& def = {});

}  // namespace content
