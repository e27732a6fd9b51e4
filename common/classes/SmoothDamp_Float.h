// One axis of a smooth follower: approaches its target with a critically damped spring step once
// per frame, in a frame routine of its host, and stops by itself within 0.001 of the target.
#pragma once

#include "engine/Routine.h"

namespace engine {
class Behaviour;
}

namespace common {

class SmoothDamp_Float {
 public:
  /// `host` runs the stepping routine and owns this follower (so it outlives every routine).
  explicit SmoothDamp_Float(engine::Behaviour& host) : _hostComponent(&host) {}
  SmoothDamp_Float(const SmoothDamp_Float&) = delete;
  SmoothDamp_Float& operator=(const SmoothDamp_Float&) = delete;

  /// Heads for `target`. An idle follower starts from `start`; a working one keeps its current value
  /// and velocity, so a new target mid-way continues smoothly. The first step runs at once.
  void Execute(float start, float target, float smoothTime, float maxSpeed);
  /// Freezes the follower: its value and working flag stay, the velocity is cleared on request.
  void Stop(bool clearVelocity);

  float Current() const { return _current; }
  float Target() const { return _target; }
  bool IsWorking() const { return _isWorking; }
  /// Units per second carried into the next step.
  float CurrentVelocity() const { return _currentVelocity; }

  /// One smoothing step of `dt` seconds from `current` towards `target`; updates `velocity`.
  static float SmoothStep(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);

  /// Below this distance the follower snaps onto its target and stops.
  static constexpr float _minDistance = 0.001f;

 private:
  void StartStepping();
  engine::Routine StepRoutine();

  float _current = 0.0f;
  float _target = 0.0f;
  float _smoothTime = 0.0f;
  float _maxSpeed = 0.0f;
  float _currentVelocity = 0.0f;
  bool _isWorking = false;
  engine::RoutineHandle _routine;
  engine::Behaviour* _hostComponent;
};

}  // namespace common
