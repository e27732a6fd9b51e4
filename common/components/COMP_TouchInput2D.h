// The scene's one touch router. Each frame it reads the touches (or a touch made from the left
// mouse button), finds the touched object by a point query through the overlay camera first and
// the main camera second, and feeds that one object down, hold, up and reset events until the
// finger lifts. Two fingers are a pinch that zooms the main view; three or more are ignored.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Camera;
class Collider2D;
class Transform;
}  // namespace engine

namespace common {

class ICameraView;
class ITouchListener;
class IZoomableView;
class Touch;

class COMP_TouchInput2D : public engine::Behaviour {
 public:
  /// The main view: its camera is searched second and it receives the pinch zoom.
  engine::Ref<IZoomableView> View2D;
  /// The overlay view: its camera is searched first.
  engine::Ref<ICameraView> View2DOverlay;
  /// Layer masks (bit n = layer n) that can be touched through each camera; each list is summed.
  std::vector<std::uint32_t> MainCameraLayerMasks;
  std::vector<std::uint32_t> OverlayCameraLayerMasks;
  /// Most colliders considered per point query, counted after the hits are put in touch order
  /// (nearest the camera, then drawn on top) and those hidden by a clip area are dropped.
  int MaxRaycastHits = 3;
  /// Shows the test marker TouchBTransform (only its active state is touched).
  bool TestDoubleTouch = false;
  engine::Ref<engine::Transform> TouchBTransform;

  /// Set-up: the cameras in search order and the query filters. Without any view the component
  /// logs an error and takes no part in input.
  void Start() override;
  void Update() override;

  /// Seconds before a still touch becomes a hold.
  static constexpr float _timeToHoldPhase = 0.2f;
  /// Screen pixels of movement that make a touch a hold earlier.
  static constexpr float _distanceToHoldPhase = 10.0f;

 private:
  void ProcessSingleTouch(const Touch& touch);
  void ProcessDoubleTouch(engine::Vec2 a, engine::Vec2 b);
  void SendReset();
  engine::Collider2D* GetHitCollider(const Touch& touch, const engine::Camera& camera);

  bool _isSetup = false;
  engine::Ref<ITouchListener> _listener;
  std::vector<engine::Ref<engine::Camera>> _cameras;
  engine::Ref<engine::Camera> _overlayCamera;
  engine::Ref<engine::Camera> _mainCamera;
  engine::ContactFilter2D _mainCameraFilter;
  engine::ContactFilter2D _overlayCameraFilter;
  engine::Vec2 _touchStartPosition{0.0f};
  float _prevDoubleTouchDistance = 0.0f;
  bool _listenerNotNull = false;
  bool _view2DNotNull = false;
  bool _touchBTransformNotNull = false;
  bool _processingSingleTouch = false;
  bool _processingDoubleTouch = false;
  engine::Vec2 _touchAStartPosition{0.0f};
  engine::Vec2 _touchBStartPosition{0.0f};
  float _touchAStartTime = 0.0f;
  // Reused every frame for the mouse-made touches and the query hits.
  std::vector<engine::TouchState> _fakeTouches;
  std::vector<engine::Collider2D*> _hits;
};

}  // namespace common
