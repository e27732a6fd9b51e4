// The main view as the touch input sees it: its camera is searched second and a two-finger pinch
// zooms it.
#pragma once

#include "common/interfaces/ICameraView.h"

namespace common {

class IZoomableView : public ICameraView {
 public:
  /// The change of the distance between two fingers since the last call, in screen pixels
  /// (positive when the fingers spread).
  virtual void ZoomByGesture(float distanceChange) = 0;

 protected:
  ~IZoomableView() = default;
};

}  // namespace common
