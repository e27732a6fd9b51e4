// What the touch input calls on the one object that owns the current single touch.
#pragma once

namespace common {

class Touch;

class ITouchListener {
 public:
  /// The touch began on this object.
  virtual void OnSingleTouchDown(const Touch& touch) = 0;
  /// The touch has been held for long enough or moved far enough; sent every frame from then on.
  virtual void OnSingleTouchHold(const Touch& touch) = 0;
  /// The finger lifted; the object keeps the touch until the reset.
  virtual void OnSingleTouchUp(const Touch& touch) = 0;
  /// The gesture is over (no finger left, or a second finger arrived).
  virtual void OnTouchReset() = 0;

 protected:
  ~ITouchListener() = default;
};

}  // namespace common
