// A three-axis smooth follower: three independent one-axis followers sharing one host.
#pragma once

#include "common/classes/SmoothDamp_Float.h"
#include "engine/Math.h"

namespace common {

class SmoothDamp_Vector3 {
 public:
  explicit SmoothDamp_Vector3(engine::Behaviour& host)
      : _hostComponent(&host), _smoothDampFloatX(host), _smoothDampFloatY(host), _smoothDampFloatZ(host) {}
  SmoothDamp_Vector3(const SmoothDamp_Vector3&) = delete;
  SmoothDamp_Vector3& operator=(const SmoothDamp_Vector3&) = delete;

  /// Execute on X, Y and Z, in that order.
  void Execute(const engine::Vec3& start, const engine::Vec3& target, float smoothTime, float maxSpeed);
  void Stop(bool clearVelocity);
  /// True while any axis is working.
  bool IsWorking() const;
  /// The three axes' current values (also kept as the last value read).
  engine::Vec3 Current();

  const SmoothDamp_Float& x() const { return _smoothDampFloatX; }
  const SmoothDamp_Float& y() const { return _smoothDampFloatY; }
  const SmoothDamp_Float& z() const { return _smoothDampFloatZ; }

 private:
  engine::Behaviour* _hostComponent;
  SmoothDamp_Float _smoothDampFloatX;
  SmoothDamp_Float _smoothDampFloatY;
  SmoothDamp_Float _smoothDampFloatZ;
  engine::Vec3 _current{0.0f};
};

}  // namespace common
