/*
 * Turns values, distances and finger positions into a target on the track and hands it to Move.
 * The local y is the only record of the value, so during a glide Value reports where the handle
 * is, not where it is going. Track length and depth are read from the slider at each use, so later
 * changes there take effect.
 */
#include "common/components/COMP_SliderHandle.h"

#include <algorithm>

#include "common/classes/Touch.h"
#include "common/components/COMP_Slider.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace common {

namespace {
// Every Move call here passes this same speed, so the calls differ only in target and smooth time.
constexpr float kInstantSpeed = 1000000.0f;
}  // namespace

bool COMP_SliderHandle::Setup(COMP_Slider* slider, float height, float width) {
  if (isSetup) return true;
  _slider = slider;
  _height = height;
  _width = width;
  transform().SetLocalScale(engine::Vec3(width, height, 1.0f));
  if (slider != nullptr) SetInputCamera(slider->InputCamera());
  isSetup = true;
  return true;
}

float COMP_SliderHandle::TrackLength() const {
  const COMP_Slider* slider = _slider.get();
  return slider != nullptr ? slider->Length : 0.0f;
}

float COMP_SliderHandle::OffsetZ() const {
  const COMP_Slider* slider = _slider.get();
  return slider != nullptr ? slider->HandleOffsetZ : 0.0f;
}

float COMP_SliderHandle::Value() const {
  const float length = TrackLength();
  // A track of no length has no position along it.
  if (length == 0.0f) return 0.0f;
  // With a length of 4, a handle at local y 3 has the value 0.75.
  return transform().localPosition().y / length;
}

void COMP_SliderHandle::Update() {
  if (!isSetup || !EnableInteractivity) return;
  const common::InteractionType type = InteractionType();
  if ((type == common::InteractionType::SELECT || type == common::InteractionType::HOLD ||
       type == common::InteractionType::DRAG) &&
      touchA()) {
    SlideByTouch(*touchA());
  }
}

void COMP_SliderHandle::SlideByTouch(const Touch& touch) {
  if (touch.Phase() == engine::TouchPhase::Began) {
    SetValue(Value(), 0.0f);
    return;
  }
  if (touch.Phase() != engine::TouchPhase::Moved) return;
  const engine::Camera* camera = InputCamera().get();
  const COMP_Slider* slider = _slider.get();
  if (camera == nullptr || slider == nullptr) return;
  const engine::Vec3 world = camera->ScreenToWorldPoint(engine::Vec3(touch.Position(), 0.0f));
  // The slider's origin is the track's bottom, so the difference is the height along an unscaled,
  // upright track. With the bottom at -1 and Length 4, a finger at world y 5 gives 6, clamped to
  // 4. The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow.
  const float y = std::clamp(world.y - slider->transform().position().y, 0.0f, std::max(0.0f, TrackLength()));
  const engine::Vec3 local = transform().localPosition();
  Move(engine::Vec3(local.x, y, local.z), true, SlideByTouchSmoothTime, kInstantSpeed);
}

void COMP_SliderHandle::SetValue(float value, float smoothTime) {
  const float v = std::clamp(value, 0.0f, 1.0f);
  Move(engine::Vec3(0.0f, v * TrackLength(), OffsetZ()), true, smoothTime, kInstantSpeed);
}

void COMP_SliderHandle::Slide(float slideDistance, float smoothTime) {
  if (InteractionType() != common::InteractionType::NONE) return;
  const engine::Vec3 local = transform().localPosition();
  const float length = TrackLength();
  const float y = local.y + slideDistance;
  // The distance is added to the present position, so a second call during a glide does not build
  // on the first target. From y 3.5 on a track of 4, a distance of 1 gives 4.5 and the target
  // becomes the top end.
  engine::Vec3 target = local + engine::Vec3(0.0f, slideDistance, 0.0f);
  // At the ends the handle also comes back to the track's plane.
  if (y < 0.0f) target = engine::Vec3(0.0f);
  if (y > length) target = engine::Vec3(0.0f, length, 0.0f);
  Move(target, true, smoothTime, kInstantSpeed);
}

void COMP_SliderHandle::SetOrderInLayer(int index) {
  if (engine::SpriteRenderer* sprite = SpriteRenderer.get()) sprite->SetSortingOrder(index);
}

}  // namespace common
