#include "common/components/COMP_View2D.h"

#include <limits>

#include "common/components/COMP_CameraCurtain.h"
#include "common/components/COMP_Slider.h"
#include "engine/GameObject.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"

namespace common {

namespace {
constexpr float kInstantSpeed = 1000000.0f;
constexpr float kDragSmoothTime = 0.1f;
const engine::Color kPlainBackgroundTheme{1.0f, 1.0f, 1.0f, 0.25f};
}  // namespace

bool COMP_View2D::Setup() {
  if (_isSetup) return true;
  _zoomSliderNotNull = static_cast<bool>(ZoomSlider);
  _cameraCurtainNotNull = static_cast<bool>(CameraCurtain);
  // No slider value has been applied yet, so the first frame applies whatever value the slider
  // starts at, 0 included.
  _prevZoomSliderValue = std::numeric_limits<float>::quiet_NaN();
  // A curtain closes itself at creation and nothing opens it when the scene starts: left active it
  // would hide the board. It is brought out when a fade needs it.
  if (COMP_CameraCurtain* curtain = CameraCurtain.get(); curtain != nullptr && !curtain->IsFading()) {
    curtain->gameObject().SetActive(false);
  }
  engine::BoxCollider2D* box = gameObject().AddComponent<engine::BoxCollider2D>();
  box->SetIsTrigger(true);
  box->SetOffset(engine::Vec2(0.0f));
  _collider = box;
  _colliderNotNull = true;
  // The drag surface covers the camera's view from the start, before any zoom resizes it.
  if (const engine::Camera* camera = MainCamera.get()) {
    ResizeCollider(camera->orthographicSize());
    _laidOutAspect = camera->aspect();
  }
  ApplyBackgroundScale();
  _autoCenterTrigger = MaxCameraSize * AutoCenterStartPercent;
  // The flag comes first: the routine's first check runs at once.
  _isSetup = true;
  StartRoutine(KeepInsideBounds(TimeToRefreshInBounds));
  return true;
}

engine::Camera* COMP_View2D::ViewCamera() const { return MainCamera.get(); }

void COMP_View2D::ZoomByGesture(float distanceChange) {
  if (COMP_Slider* slider = _zoomSliderNotNull ? ZoomSlider.get() : nullptr) {
    slider->Slide(-(DoubleTouchZoomSpeedMultiplier * distanceChange), DoubleTouchZoomSmoothTime);
  }
}

void COMP_View2D::SetBackground(const engine::Color& backgroundColor) {
  if (engine::Camera* camera = MainCamera.get()) camera->SetBackgroundColor(backgroundColor);
  _backgroundThemeColor = kPlainBackgroundTheme;
}

void COMP_View2D::SetBackground(engine::Transform* background, const engine::Vec3& backgroundSize,
                                const engine::Vec3& backgroundOffset, const engine::Color& themeColor, float coverAspect) {
  _backgroundTransform = background;
  _backgroundCoverAspect = coverAspect;
  _backgroundThemeColor = themeColor;
  if (background != nullptr) {
    background->SetParent(&transform(), false);
    _backgroundSize = backgroundSize;
    background->SetLocalPosition(backgroundOffset);
    _updateBackground = true;
    // It takes its size for the camera as it is now, not only at the next change of zoom.
    if (_isSetup) ApplyBackgroundScale();
  } else {
    _backgroundTransform.reset();
    _updateBackground = false;
    _backgroundSize = engine::Vec3(0.0f);
  }
}

bool COMP_View2D::IsFading() const {
  // A fade routine stopped by switching the view off never clears the flag itself.
  return _isFading && scene().routines().IsRunning(_fadeRoutine);
}

void COMP_View2D::Fade(FadeDirection fadeDirection) {
  StopRoutine(_fadeRoutine);
  _fadeRoutine = StartRoutine(FadeRoutine(fadeDirection));
}

engine::Routine COMP_View2D::FadeRoutine(FadeDirection fadeDirection) {
  if (!_cameraCurtainNotNull || !CameraCurtain) co_return;
  // The curtain is kept inactive between fades, and an inactive object cannot run its fade.
  CameraCurtain->gameObject().SetActive(true);
  _isFading = true;
  CameraCurtain->Fade(fadeDirection);
  while (CameraCurtain && CameraCurtain->IsFading()) co_await engine::EndOfFrame{};
  // An open curtain is put away again.
  if (fadeDirection == FadeDirection::Out && CameraCurtain) CameraCurtain->gameObject().SetActive(false);
  _isFading = false;
}

void COMP_View2D::Update() {
  if (!_isSetup) return;
  if (COMP_Slider* slider = _zoomSliderNotNull ? ZoomSlider.get() : nullptr) {
    if (MouseWheelDelta != 0.0f) slider->Slide(-(MouseWheelDelta * MouseWheelZoomSpeed), MouseWheelZoomSmoothTime);
    const float value = slider->Value();
    if (value != _prevZoomSliderValue) {
      _cameraSize = _safeMinCameraSize + MinCameraSize + (MaxCameraSize - _safeMinCameraSize - MinCameraSize) * value;
      _prevZoomSliderValue = value;
    }
    // The camera, the drag surface and the background change only in frames where the size does.
    if (_cameraSize != _prevCameraSize) {
      if (engine::Camera* camera = MainCamera.get()) camera->SetOrthographicSize(_cameraSize);
      _prevCameraSize = _cameraSize;
      ResizeCollider(_cameraSize);
      ApplyBackgroundScale();
    }
  }

  const common::InteractionType type = InteractionType();
  if (type == common::InteractionType::SELECT || type == common::InteractionType::HOLD ||
      type == common::InteractionType::DRAG) {
    DragView();
    if (touchA()) _prevTouchPosition = touchA()->Position();
  }
}

void COMP_View2D::LateUpdate() {
  // A new window shape changes what the camera shows across; one float compared a frame, and work
  // only when it changed.
  if (!_isSetup) return;
  const engine::Camera* camera = MainCamera.get();
  if (camera == nullptr || camera->aspect() == _laidOutAspect) return;
  Relayout();
}

void COMP_View2D::Relayout() {
  const engine::Camera* camera = MainCamera.get();
  if (camera == nullptr) return;
  _laidOutAspect = camera->aspect();
  ResizeCollider(camera->orthographicSize());
  ApplyBackgroundScale();
}

void COMP_View2D::SetMaxCameraSize(float size) {
  // The background was fitted to the widest view: it grows or shrinks with it, about the view's
  // middle.
  if (MaxCameraSize > 0.0f && size > 0.0f) {
    const float ratio = size / MaxCameraSize;
    _backgroundSize *= ratio;
    if (engine::Transform* background = _backgroundTransform.get()) background->SetLocalPosition(background->localPosition() * ratio);
  }
  MaxCameraSize = size;
  _autoCenterTrigger = MaxCameraSize * AutoCenterStartPercent;
  const COMP_Slider* slider = _zoomSliderNotNull ? ZoomSlider.get() : nullptr;
  const float value = slider != nullptr ? slider->Value() : 1.0f;
  _cameraSize = _safeMinCameraSize + MinCameraSize + (MaxCameraSize - _safeMinCameraSize - MinCameraSize) * value;
  _prevZoomSliderValue = value;
  _prevCameraSize = _cameraSize;
  if (engine::Camera* camera = MainCamera.get()) camera->SetOrthographicSize(_cameraSize);
  ResizeCollider(_cameraSize);
  ApplyBackgroundScale();
}

void COMP_View2D::ApplyBackgroundScale() {
  engine::Transform* background = _updateBackground ? _backgroundTransform.get() : nullptr;
  if (background == nullptr) return;
  // Before any zoom the camera keeps the size the scene gave it.
  const engine::Camera* camera = MainCamera.get();
  const float size = _cameraSize > 0.0f || camera == nullptr ? _cameraSize : camera->orthographicSize();
  // A window wider than the picture covers takes it larger by the ratio.
  const float aspect = camera != nullptr ? camera->aspect() : 0.0f;
  const float cover = _backgroundCoverAspect > 0.0f && aspect > _backgroundCoverAspect ? aspect / _backgroundCoverAspect : 1.0f;
  background->SetLocalScale((MaxCameraSize != 0.0f ? _backgroundSize * (size / MaxCameraSize) : _backgroundSize) * cover);
}

void COMP_View2D::DragView() {
  const std::optional<Touch>& touch = touchA();
  const engine::Camera* camera = MainCamera.get();
  if (!touch || camera == nullptr || touch->Phase() != engine::TouchPhase::Moved) return;
  const engine::Vec2 delta = touch->Position() - _prevTouchPosition;
  // The view heads for the world point that lies opposite the finger's movement from the centre of
  // the camera's viewport, so the board follows the finger.
  const engine::Rect viewport = camera->pixelRect();
  const engine::Vec3 screen(viewport.x + viewport.width * 0.5f - delta.x * CameraSpeed,
                            viewport.y + viewport.height * 0.5f - delta.y * CameraSpeed, 0.0f);
  const engine::Vec3 world = camera->ScreenToWorldPoint(screen);
  Move(engine::Vec3(world.x, world.y, transform().position().z), false, kDragSmoothTime, kInstantSpeed);
}

void COMP_View2D::ResizeCollider(float cameraSize) {
  engine::BoxCollider2D* box = _colliderNotNull ? _collider.get() : nullptr;
  const engine::Camera* camera = MainCamera.get();
  if (box == nullptr || camera == nullptr) return;
  // The visible area, so a touch anywhere on the empty board reaches the view.
  box->SetSize(engine::Vec2(camera->aspect() * 2.0f * cameraSize, 2.0f * cameraSize));
}

engine::Routine COMP_View2D::KeepInsideBounds(float timeToRefresh) {
  for (;;) {
    if (_cameraSize >= _autoCenterTrigger) {
      Move(engine::Vec3(0.0f, 0.0f, transform().position().z), false, timeToRefresh, kInstantSpeed);
    }
    co_await engine::WaitSeconds{timeToRefresh};
  }
}

}  // namespace common
