// The handle of a slider: follows a finger along the track and moves by value or distance.
#pragma once

#include "common/abstracts/ABS_InteractiveGameObject3D.h"
#include "engine/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace common {

class COMP_Slider;
class Touch;

class COMP_SliderHandle : public ABS_InteractiveGameObject3D {
 public:
  engine::Ref<engine::SpriteRenderer> SpriteRenderer;
  /// Seconds of smoothing while following a finger.
  float SlideByTouchSmoothTime = 0.0f;

  /// Keeps the slider and the handle's size (local scale width x height) and takes the slider's
  /// input camera. Once only; true.
  bool Setup(COMP_Slider* slider, float height, float width);
  /// Moves to `value` (clamped to 0..1) along the track.
  void SetValue(float value, float smoothTime);
  /// Moves by `slideDistance` along the track, stopping at its ends; ignored while touched.
  void Slide(float slideDistance, float smoothTime);
  /// Began settles any glide where the handle is; Moved follows the finger within the track.
  void SlideByTouch(const Touch& touch);
  void SetOrderInLayer(int index);
  /// Local y over the track length: 0 at the bottom, 1 at the top.
  float Value() const;
  COMP_Slider* Slider() const { return _slider.get(); }

  void Update() override;

 private:
  float TrackLength() const;
  float OffsetZ() const;

  float _height = 0.0f;
  float _width = 0.0f;
  engine::Ref<COMP_Slider> _slider;
  bool isSetup = false;
};

}  // namespace common
