// Keeps a camera's aspect ratio between a narrowest and a widest value whatever the window's shape:
// the camera draws into the centred part of the window that has the kept aspect, and the rest of
// the window is letterboxed (bars above and below) or pillarboxed (bars left and right).
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Camera;
}

namespace common {

class COMP_UWPWindowManager : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> TargetCamera;
  /// Width and height of the widest aspect kept (16:9 is (16, 9)).
  engine::Vec2 WidestAspectRatio{16.0f, 9.0f};
  /// Width and height of the narrowest aspect kept.
  engine::Vec2 NarrowestAspectRatio{4.0f, 3.0f};

  /// Fits the camera to the screen at creation.
  void Awake() override;
  /// Fits it again in frames where the window's size has changed.
  void Update() override;

  /// Sets and returns the camera's aspect: the screen's own between the two bounds, else the bound
  /// it passes; the camera's viewport becomes the centred part of the screen of that aspect.
  float CalculateAspectRatio();

 private:
  int _screenWidth = 0;
  int _screenHeight = 0;
};

}  // namespace common
