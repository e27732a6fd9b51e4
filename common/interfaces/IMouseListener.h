// What the mouse input calls on its one wheel listener.
#pragma once

namespace common {

class IMouseListener {
 public:
  /// This frame's vertical wheel delta, and one 0 after the wheel stops.
  virtual void OnMouseWheelScroll(float scrollDelta) = 0;

 protected:
  ~IMouseListener() = default;
};

}  // namespace common
