// The scene's main view: owns the orthographic board camera (on this object or below it, so moving
// the view moves the camera). The player drags the board with one finger or the mouse and zooms it
// with the zoom slider, the wheel or a pinch; zoomed out far enough, the view is pulled back to the
// world's centre. It carries the scene's background picture, scaled with the zoom, and fades its
// camera curtain on request. Inert until the scene controller sets it up.
#pragma once

#include "common/abstracts/ABS_InteractiveGameObject3D.h"
#include "common/constants/Enums.h"
#include "common/interfaces/IZoomableView.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class BoxCollider2D;
class Camera;
class Transform;
}  // namespace engine

namespace common {

class COMP_CameraCurtain;
class COMP_Slider;

class COMP_View2D : public ABS_InteractiveGameObject3D, public IZoomableView {
 public:
  /// The orthographic board camera.
  engine::Ref<engine::Camera> MainCamera;
  /// Holds the zoom level; without one nothing zooms.
  engine::Ref<COMP_Slider> ZoomSlider;
  /// Camera size (half the visible height, world units) at slider value 1.
  float MaxCameraSize = 0.0f;
  /// Lower bound of the camera size (slider value 0 gives it plus 0.001).
  float MinCameraSize = 0.0f;
  /// Screen pixels the view moves, against the finger, per pixel of finger movement.
  float CameraSpeed = 0.0f;
  /// Seconds: period of the auto-centre check and smooth time of the centring move.
  float TimeToRefreshInBounds = 0.0f;
  /// Factor of MaxCameraSize from which the view is pulled to the centre.
  float AutoCenterStartPercent = 100.0f;
  /// Slider distance per unit of wheel delta.
  float MouseWheelZoomSpeed = 1.0f;
  float MouseWheelZoomSmoothTime = 0.0f;
  /// Slider distance per pixel of pinch distance change.
  float DoubleTouchZoomSpeedMultiplier = 1.0f;
  float DoubleTouchZoomSmoothTime = 0.0f;
  /// The curtain in front of the main camera; optional.
  engine::Ref<COMP_CameraCurtain> CameraCurtain;

  /// Adds the drag surface, sizes an attached background, puts the curtain away until a fade needs
  /// it and starts the auto-centre routine. Once only; true.
  bool Setup();
  bool IsSetup() const { return _isSetup; }
  void SetIsSetup(bool value) { _isSetup = value; }
  /// The camera size applied last by the zoom (0 before the first zoom).
  float CameraSize() const { return _cameraSize; }
  /// Colour for lines drawn over the background.
  const engine::Color& BackgroundThemeColor() const { return _backgroundThemeColor; }
  /// True while a fade runs; a fade cut off by switching the view's object off is over too.
  bool IsFading() const;

  /// Pinch: spreading the fingers lowers the slider and zooms in.
  void ZoomByGesture(float distanceChange) override;
  engine::Camera* ViewCamera() const override;
  /// A plain background: the camera's clear colour.
  void SetBackground(const engine::Color& backgroundColor);
  /// A background picture carried by the view and scaled with the zoom (`backgroundSize` is its
  /// scale at MaxCameraSize, applied at once once the view is set up); none detaches the current
  /// one. At that size it covers windows up to `coverAspect` (width over height): a wider window
  /// draws it larger by the ratio, so it still reaches both sides (0: always at its size).
  void SetBackground(engine::Transform* background, const engine::Vec3& backgroundSize,
                     const engine::Vec3& backgroundOffset, const engine::Color& themeColor, float coverAspect = 0.0f);
  /// Fades the curtain, bringing its object out first and putting it away once open; a new fade
  /// replaces the running one. Ends at once without a curtain.
  void Fade(FadeDirection fadeDirection);

  /// Zoom by wheel and slider, then drag.
  void Update() override;
  /// Lays the drag surface out again when the camera's aspect has changed (a resize, fullscreen).
  void LateUpdate() override;
  /// The drag surface for the camera's current aspect and size.
  void Relayout();
  /// A new widest zoom (the board framed again for a new screen shape): the camera takes the size
  /// the zoom slider's value gives within it, with its drag surface, and the background grows or
  /// shrinks with the widest view it was fitted to.
  void SetMaxCameraSize(float size);

 private:
  void DragView();
  void ResizeCollider(float cameraSize);
  /// The background's scale for the current camera size: BackgroundSize at MaxCameraSize.
  void ApplyBackgroundScale();
  engine::Routine KeepInsideBounds(float timeToRefresh);
  engine::Routine FadeRoutine(FadeDirection fadeDirection);

  engine::RoutineHandle _fadeRoutine;
  bool _zoomSliderNotNull = false;
  bool _colliderNotNull = false;
  bool _cameraCurtainNotNull = false;
  engine::Ref<engine::Transform> _backgroundTransform;
  bool _updateBackground = false;
  engine::Vec3 _backgroundSize{0.0f};
  float _backgroundCoverAspect = 0.0f;
  float _autoCenterTrigger = 0.0f;
  engine::Vec2 _prevTouchPosition{0.0f};
  engine::Color _backgroundThemeColor;
  bool _isFading = false;
  bool _isSetup = false;
  engine::Ref<engine::BoxCollider2D> _collider;
  float _cameraSize = 0.0f;
  float _prevCameraSize = 0.0f;
  /// Added to MinCameraSize so the camera size never reaches it.
  static constexpr float _safeMinCameraSize = 0.001f;
  float _prevZoomSliderValue = 0.0f;
  /// The camera aspect the drag surface was last sized for.
  float _laidOutAspect = 0.0f;
};

}  // namespace common
