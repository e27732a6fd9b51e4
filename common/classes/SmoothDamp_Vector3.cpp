/*
 * Runs a three-axis move by handing each call to three one-axis followers, which step in routines
 * of their own and can finish in different frames.
 */
#include "common/classes/SmoothDamp_Vector3.h"

namespace common {

void SmoothDamp_Vector3::Execute(const engine::Vec3& start, const engine::Vec3& target, float smoothTime,
                                 float maxSpeed) {
  // The speed cap holds per axis, so x and y both moving at 10 units per second give about 14
  // along the diagonal.
  _smoothDampFloatX.Execute(start.x, target.x, smoothTime, maxSpeed);
  _smoothDampFloatY.Execute(start.y, target.y, smoothTime, maxSpeed);
  _smoothDampFloatZ.Execute(start.z, target.z, smoothTime, maxSpeed);
}

void SmoothDamp_Vector3::Stop(bool clearVelocity) {
  _smoothDampFloatX.Stop(clearVelocity);
  _smoothDampFloatY.Stop(clearVelocity);
  _smoothDampFloatZ.Stop(clearVelocity);
}

bool SmoothDamp_Vector3::IsWorking() const {
  return _smoothDampFloatX.IsWorking() || _smoothDampFloatY.IsWorking() || _smoothDampFloatZ.IsWorking();
}

engine::Vec3 SmoothDamp_Vector3::Current() {
  _current = engine::Vec3(_smoothDampFloatX.Current(), _smoothDampFloatY.Current(), _smoothDampFloatZ.Current());
  return _current;
}

}  // namespace common
