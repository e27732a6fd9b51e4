/*
 * Eases a single number towards a target across frames. Execute stores the goal and restarts the
 * stepping routine, which feeds value and velocity back through SmoothStep until the remaining gap
 * can be closed. Stop leaves the follower marked as working, so the next Execute resumes from the
 * frozen value and ignores its start argument.
 */
#include "common/classes/SmoothDamp_Float.h"

#include <algorithm>
#include <cmath>

#include "engine/Component.h"
#include "engine/Time.h"

namespace common {

void SmoothDamp_Float::Execute(float start, float target, float smoothTime, float maxSpeed) {
  _target = target;
  _smoothTime = smoothTime;
  _maxSpeed = maxSpeed;
  if (!_isWorking) {
    _current = start;
    _isWorking = true;
  }
  StartStepping();
}

void SmoothDamp_Float::Stop(bool clearVelocity) {
  _hostComponent->StopRoutine(_routine);
  _routine = {};
  if (clearVelocity) _currentVelocity = 0.0f;
}

void SmoothDamp_Float::StartStepping() {
  // The old routine must end first, or two routines would advance the same value in one frame.
  Stop(false);
  _routine = _hostComponent->StartRoutine(StepRoutine());
}

engine::Routine SmoothDamp_Float::StepRoutine() {
  // The host owns this follower and the routine stops with the host, so `this` stays valid.
  while (_isWorking) {
    if (std::fabs(_current - _target) < _minDistance) {
      _current = _target;
      _isWorking = false;
      _currentVelocity = 0.0f;
    } else {
      _current = SmoothStep(_current, _target, _currentVelocity, _smoothTime, _maxSpeed, _hostComponent->time().deltaTime);
    }
    co_await engine::NextFrame{};
  }
}

float SmoothDamp_Float::SmoothStep(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                                   float dt) {
  const float s = std::max(0.0001f, smoothTime);
  const float w = 2.0f / s;
  const float x = w * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Caps the gap a step works on: a smoothTime of 0 becomes 0.0001, so with a maxSpeed of 1000000
  // the cap is 100 units and a longer gap takes several frames.
  const float limit = maxSpeed * s;
  const float d = std::clamp(current - target, -limit, limit);
  const float limitedTarget = current - d;
  const float k = (velocity + w * d) * dt;
  velocity = (velocity - w * k) * e;
  float result = limitedTarget + (d + k) * e;
  // Never pass the real target: land on it and stop.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = 0.0f;
  }
  return result;
}

}  // namespace common
