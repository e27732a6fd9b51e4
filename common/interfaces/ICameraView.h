// A view that owns a camera through which the touch input looks for touched objects (the overlay
// view and the main view).
#pragma once

namespace engine {
class Camera;
}

namespace common {

class ICameraView {
 public:
  /// The view's camera, or nullptr when it has none.
  virtual engine::Camera* ViewCamera() const = 0;

 protected:
  ~ICameraView() = default;
};

}  // namespace common
