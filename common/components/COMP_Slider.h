// A vertical track with a handle that the player drags or that code moves by a distance or to a
// value between 0 (bottom) and 1 (top); containers use one as scroll bar, the main view as zoom.
#pragma once

#include <memory>

#include "common/abstracts/ABS_BasicGameObject3D.h"
#include "common/interfaces/IOverlayObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Material;
}

namespace common {

class COMP_Line;
class COMP_SliderHandle;

class COMP_Slider : public ABS_BasicGameObject3D, public IOverlayObject {
 public:
  /// The track.
  engine::Ref<COMP_Line> Line;
  engine::Ref<COMP_SliderHandle> SliderHandle;
  std::shared_ptr<engine::Material> LineMaterial;
  engine::Color LineColor;
  /// Not used by the slider's own code.
  std::shared_ptr<engine::Material> HandleMaterial;
  /// Track order; the handle is drawn one above.
  int OrderInLayer = 0;
  /// Track length in world units.
  float Length = 0.0f;
  float LineWidth = 0.0f;
  /// Smooth time of Slide(distance), seconds.
  float SlideSmoothTime = 0.0f;
  float HandleWidth = 0.0f;
  float HandleHeight = 0.0f;
  /// Handle depth in front of the track.
  float HandleOffsetZ = 0.0f;
  /// Move to InitialValue at set-up, gliding when SmoothInitialValue.
  bool GoToInitialValue = false;
  float InitialValue = 0.5f;
  bool SmoothInitialValue = false;
  float InitialValueSmoothTime = 0.0f;

  /// Centres the vertical track on where the slider stands and sets up track and handle. Once only;
  /// false (and a log line) without track or handle.
  bool Setup() override;
  bool IsSetup() const override { return _isSetup; }
  /// The handle's value: 0 at the bottom, 1 at the top.
  float Value() const;
  /// Stops the handle's motion, then moves it to `value`.
  void SetValue(float value, float slideSmoothTime);
  /// Moves the handle by `slideDistance` world units (ignored while the player holds it).
  void Slide(float slideDistance);
  void Slide(float slideDistance, float smoothTime);
  /// A new track length (a list whose area changed with the window): the track keeps its middle
  /// where it is, is drawn again, and the handle keeps its value. Before set-up it sets Length.
  void SetLength(float length);

  engine::Vec2 StartPoint() const { return _startPoint; }
  engine::Vec2 EndPoint() const { return _endPoint; }
  float MinLimit() const { return _minLimit; }
  float MaxLimit() const { return _maxLimit; }

  /// A slider without track or handle deactivates itself.
  void Awake() override;

 private:
  engine::Vec2 _startPoint{0.0f};
  engine::Vec2 _endPoint{0.0f};
  float _maxLimit = 0.0f;
  float _minLimit = 0.0f;
  bool _isSetup = false;
};

}  // namespace common
