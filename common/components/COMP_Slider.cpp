/*
 * Lays out a vertical track whose bottom is the slider's local origin and passes values and
 * distances on to the handle, which holds the current value. Setup places and draws the track,
 * then sizes and parents the handle, and last applies the initial value. SetLength later repeats
 * the placing and drawing for a new length and puts the handle back at its old value.
 */
#include "common/components/COMP_Slider.h"

#include <string>

#include "common/components/COMP_Line.h"
#include "common/components/COMP_SliderHandle.h"
#include "common/devtools/DEV_Log.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace common {

void COMP_Slider::Awake() {
  ABS_BasicGameObject3D::Awake();
  if (!SliderHandle || !Line) gameObject().SetActive(false);
}

bool COMP_Slider::Setup() {
  // A second pass would move the slider down by another half length.
  if (_isSetup) return true;
  COMP_Line* track = Line.get();
  COMP_SliderHandle* handle = SliderHandle.get();
  if (track == nullptr || handle == nullptr) {
    DEV_Log::Log(gameObject().name() + " - Error: Cannot setup Slider. Line object or Line Handle objects are null.");
    return false;
  }
  _maxLimit = Length;
  _minLimit = 0.0f;
  _startPoint = engine::Vec2(0.0f);
  _endPoint = engine::Vec2(0.0f, Length);

  // The track is centred on where the slider was placed, and always vertical in its space.
  engine::Transform& t = transform();
  // The origin becomes the track's bottom: with Length 4 and y = 1 it moves to y = -1, and the
  // unscaled track runs from -1 to 3.
  t.SetLocalPosition(t.localPosition() - engine::Vec3(0.0f, Length * 0.5f, 0.0f));
  t.SetLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));

  track->Setup(0.0f, LineWidth, gameObject().layer(), true, true);
  track->SetOrderInLayer(OrderInLayer);
  if (engine::SpriteRenderer* sprite = track->SpriteRenderer.get()) {
    sprite->SetSharedMaterial(LineMaterial);
    sprite->SetColor(LineColor);
  }
  track->DrawLine(engine::Vec3(0.0f), engine::Vec3(0.0f, Length, 0.0f));

  handle->Setup(this, HandleHeight, HandleWidth);
  handle->SetOrderInLayer(OrderInLayer + 1);
  handle->transform().SetParent(&t, false);
  handle->transform().SetLocalPosition(engine::Vec3(0.0f, 0.0f, HandleOffsetZ));

  if (GoToInitialValue) SetValue(InitialValue, SmoothInitialValue ? InitialValueSmoothTime : 0.0f);
  _isSetup = true;
  return true;
}

float COMP_Slider::Value() const {
  const COMP_SliderHandle* handle = SliderHandle.get();
  return handle != nullptr ? handle->Value() : 0.0f;
}

void COMP_Slider::SetValue(float value, float slideSmoothTime) {
  COMP_SliderHandle* handle = SliderHandle.get();
  if (handle == nullptr) return;
  handle->StopTransformMove();
  handle->SetValue(value, slideSmoothTime);
}

void COMP_Slider::Slide(float slideDistance) { Slide(slideDistance, SlideSmoothTime); }

void COMP_Slider::Slide(float slideDistance, float smoothTime) {
  if (COMP_SliderHandle* handle = SliderHandle.get()) handle->Slide(slideDistance, smoothTime);
}

void COMP_Slider::SetLength(float length) {
  if (!_isSetup) {
    Length = length;
    return;
  }
  if (length == Length) return;
  // Read before Length changes, because the value is the handle's height over the track length:
  // height 3 of 4 is 0.75, which on a track of 6 becomes height 4.5.
  const float value = Value();
  engine::Transform& t = transform();
  // Half the difference keeps the middle still: from 4 to 6 the bottom drops by 1, while the
  // middle goes from 2 to 3 above it.
  t.SetLocalPosition(t.localPosition() + engine::Vec3(0.0f, (Length - length) * 0.5f, 0.0f));
  Length = length;
  _maxLimit = length;
  _endPoint = engine::Vec2(0.0f, length);
  if (COMP_Line* track = Line.get()) track->DrawLine(engine::Vec3(0.0f), engine::Vec3(0.0f, length, 0.0f));
  SetValue(value, 0.0f);
}

}  // namespace common
