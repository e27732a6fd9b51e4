// An interface object that an overlay container puts on the overlay layer and sets up in list order.
#pragma once

namespace common {

class IOverlayObject {
 public:
  virtual bool IsSetup() const = 0;
  /// Prepares the object; does nothing the second time. True on success.
  virtual bool Setup() = 0;

 protected:
  ~IOverlayObject() = default;
};

}  // namespace common
