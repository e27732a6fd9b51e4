// An interface object that an overlay container puts on the overlay layer and sets up in list order.
#pragma once

namespace common {

class IOverlayObject {
 public:
  virtual bool IsSetup() const = 0;
  /// Prepares the object; does nothing the second time. True on success.
  virtual bool Setup() = 0;
  /// Lays the object out again for the input camera's screen after the window changed size or
  /// shape. Objects whose layout does not depend on the screen keep the default, which does nothing.
  virtual void Relayout() {}

 protected:
  ~IOverlayObject() = default;
};

}  // namespace common
