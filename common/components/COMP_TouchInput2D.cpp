#include "common/components/COMP_TouchInput2D.h"

#include <limits>

#include "common/classes/Touch.h"
#include "common/devtools/DEV_Log.h"
#include "common/helpers/InputHelper.h"
#include "common/interfaces/ITouchListener.h"
#include "common/interfaces/IZoomableView.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TouchTargets.h"
#include "engine/render/Camera.h"

namespace common {

namespace {
std::uint32_t SumOfMasks(const std::vector<std::uint32_t>& masks) {
  // For masks that share no layer the sum is their union, which is what scene data relies on.
  std::uint32_t sum = 0;
  for (std::uint32_t m : masks) sum += m;
  return sum;
}
}  // namespace

void COMP_TouchInput2D::Start() {
  ICameraView* overlay = View2DOverlay.get();
  IZoomableView* main = View2D.get();
  if (overlay == nullptr && main == nullptr) {
    DEV_Log::Log("Error: Either a View2D or View2DOverlay element need to be present for this component to work.");
    return;
  }
  _cameras.clear();
  if (overlay != nullptr) {
    _overlayCamera = overlay->ViewCamera();
    _cameras.push_back(_overlayCamera);
  }
  if (main != nullptr) {
    _mainCamera = main->ViewCamera();
    _cameras.push_back(_mainCamera);
    _view2DNotNull = true;
  }
  if (engine::Transform* marker = TouchBTransform.get()) {
    _touchBTransformNotNull = true;
    marker->gameObject().SetActive(TestDoubleTouch);
  }
  _listenerNotNull = false;
  _mainCameraFilter = engine::ContactFilter2D::Layers(SumOfMasks(MainCameraLayerMasks), true);
  _overlayCameraFilter = engine::ContactFilter2D::Layers(SumOfMasks(OverlayCameraLayerMasks), true);
  _isSetup = true;
}

void COMP_TouchInput2D::Update() {
  if (!_isSetup) return;
  const engine::Input& in = input();
  const std::vector<engine::TouchState>* touches = &in.touches();
  if (!in.touchSupported()) {
    InputHelper::GetTouches(in, _fakeTouches);
    touches = &_fakeTouches;
  }
  switch (touches->size()) {
    case 0:
      _processingSingleTouch = false;
      _processingDoubleTouch = false;
      _touchAStartPosition = engine::Vec2(0.0f);
      _touchBStartPosition = engine::Vec2(0.0f);
      SendReset();
      break;
    case 1: {
      if (_processingDoubleTouch) {
        // The finger left of a pinch never becomes a single touch with a listener.
        SendReset();
        _processingSingleTouch = false;
        _processingDoubleTouch = false;
        break;
      }
      const engine::TouchState& sample = (*touches)[0];
      if (!_processingSingleTouch) {
        _touchAStartPosition = sample.position;
        _touchAStartTime = Touch::InputClock(time());
        _processingSingleTouch = true;
      }
      ProcessSingleTouch(Touch(sample, _touchAStartTime, _touchAStartPosition, time()));
      break;
    }
    case 2: {
      const engine::TouchState& a = (*touches)[0];
      const engine::TouchState& b = (*touches)[1];
      if (!_processingDoubleTouch) {
        _touchAStartPosition = a.position;
        _touchAStartTime = Touch::InputClock(time());
        _touchBStartPosition = b.position;
        SendReset();
        _prevDoubleTouchDistance = glm::distance(_touchAStartPosition, _touchBStartPosition);
        _processingDoubleTouch = true;
      }
      ProcessDoubleTouch(a.position, b.position);
      break;
    }
    default:
      // Three fingers or more: no events, and the gesture state stays as it was.
      break;
  }
}

void COMP_TouchInput2D::SendReset() {
  if (ITouchListener* listener = _listener.get()) listener->OnTouchReset();
  _listener.reset();
  _listenerNotNull = false;
}

void COMP_TouchInput2D::ProcessSingleTouch(const Touch& touch) {
  switch (touch.Phase()) {
    case engine::TouchPhase::Began:
      _touchStartPosition = touch.Position();
      for (const engine::Ref<engine::Camera>& camera : _cameras) {
        const engine::Camera* cam = camera.get();
        if (cam == nullptr) continue;
        engine::Collider2D* hit = GetHitCollider(touch, *cam);
        if (hit == nullptr) continue;
        // A hit without a listener through the overlay still hides what lies behind it.
        _listener = hit->gameObject().GetComponent<ITouchListener>();
        _listenerNotNull = static_cast<bool>(_listener);
        if (ITouchListener* listener = _listener.get()) listener->OnSingleTouchDown(touch);
        break;
      }
      break;
    case engine::TouchPhase::Ended:
      if (ITouchListener* listener = _listener.get()) listener->OnSingleTouchUp(touch);
      break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary:
    case engine::TouchPhase::Canceled: {
      ITouchListener* listener = _listener.get();
      if (listener == nullptr) break;
      const bool longEnough = Touch::InputClock(time()) - touch.TouchStartTime() >= _timeToHoldPhase;
      const bool farEnough = glm::distance(_touchStartPosition, touch.Position()) > _distanceToHoldPhase;
      if (longEnough || farEnough) listener->OnSingleTouchHold(touch);
      break;
    }
  }
}

void COMP_TouchInput2D::ProcessDoubleTouch(engine::Vec2 a, engine::Vec2 b) {
  IZoomableView* view = View2D.get();
  if (!_view2DNotNull || view == nullptr) return;
  const float d = glm::distance(a, b);
  view->ZoomByGesture(d - _prevDoubleTouchDistance);
  _prevDoubleTouchDistance = d;
}

engine::Collider2D* COMP_TouchInput2D::GetHitCollider(const Touch& touch, const engine::Camera& camera) {
  const engine::Vec3 world = camera.ScreenToWorldPoint(engine::Vec3(touch.Position(), 0.0f));
  engine::ContactFilter2D filter = (&camera == _overlayCamera.get()) ? _overlayCameraFilter : _mainCameraFilter;
  filter.useTriggers = true;
  filter.useLayerMask = true;
  if (MaxRaycastHits <= 0) return nullptr;
  const engine::Vec2 point(world.x, world.y);
  // Every hit, in touch order, before the limit applies: a card over its scrolling list or a button
  // over its dialog's plate wins by where it is drawn, never by Box2D's tree. What a clip area hides
  // (a card scrolled out of its list) is not there to touch.
  scene().physics().OverlapPoint(point, filter, _hits, std::numeric_limits<int>::max());
  engine::OrderTouchTargets(_hits, point);
  if (_hits.size() > static_cast<std::size_t>(MaxRaycastHits)) _hits.resize(static_cast<std::size_t>(MaxRaycastHits));
  engine::Collider2D* best = nullptr;
  for (engine::Collider2D* c : _hits) {
    if (c == nullptr) continue;
    // The lowest layer wins; on equal layers the earlier hit stays.
    if (best == nullptr || c->gameObject().layer() < best->gameObject().layer()) best = c;
  }
  return best;
}

}  // namespace common
