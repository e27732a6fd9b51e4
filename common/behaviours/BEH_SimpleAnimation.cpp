/*
 * Moves and turns a target transform by a speed per second, frame by frame, in coroutines. Start
 * records the target's local pose and may start a run; each run waits out a delay, then goes on
 * endlessly, once, or in repeats that begin again from the recorded pose. All three kinds share
 * one step method, which scales by the frame's delta time.
 */
#include "common/behaviours/BEH_SimpleAnimation.h"

#include "engine/Time.h"
#include "engine/Transform.h"

namespace common {

void BEH_SimpleAnimation::Start() {
  LockStartValues();
  if (AutoStart) PlayAnimation();
}

void BEH_SimpleAnimation::LockStartValues() {
  const engine::Transform* target = TargetTransform.get();
  if (target == nullptr) return;
  _startPosition = target->localPosition();
  _startRotation = target->localRotation();
}

void BEH_SimpleAnimation::PlayAnimation() { PlayAnimation(MovementSpeed, Duration); }

void BEH_SimpleAnimation::PlayAnimation(engine::Vec3 movementSpeed, float duration) {
  StopRoutine(_activeRoutine);
  // Speed grows as duration shrinks, so the path keeps its length: 2 units/s for 3 s at factor 2
  // becomes 4 units/s for 1.5 s, still 6 units.
  if (AnimationSpeed > 0.0f) {
    MovementSpeed = movementSpeed * AnimationSpeed;
    RotationSpeed = RotationSpeed * AnimationSpeed;
    duration = duration / AnimationSpeed;
  }
  // A duration of zero or less runs endlessly, whatever Repeat says.
  RoutineType type = RoutineType::Eternal;
  if (duration > 0.0f) type = Repeat ? RoutineType::Repeating : RoutineType::OneTime;
  // The delay's own handle is not kept: two calls within the delay both start a run.
  StartRoutine(DelayRoutine(StartDelay, type, duration));
}

void BEH_SimpleAnimation::StepAnimation() {
  engine::Transform* target = TargetTransform.get();
  if (target == nullptr) return;
  const float dt = time().deltaTime;
  target->SetLocalPosition(target->localPosition() + MovementSpeed * dt);
  if (RotationStep <= 0.0f) {
    target->Rotate(RotationSpeed * dt);
    return;
  }
  // Turn collects here until an axis holds a whole step: with step 6 and 1.5 per frame, the target
  // turns on every fourth frame. Truncation is towards zero, so negative speeds step alike.
  _pendingTurn += RotationSpeed * dt;
  // A hair over, so that frames adding up to a step make one whatever the rounding of each.
  const engine::Vec3 steps = glm::trunc(_pendingTurn / RotationStep * (1.0f + 1e-4f));
  if (steps == engine::Vec3(0.0f)) return;
  target->Rotate(steps * RotationStep);
  _pendingTurn -= steps * RotationStep;
}

engine::Routine BEH_SimpleAnimation::DelayRoutine(float delay, RoutineType type, float duration) {
  co_await engine::WaitSeconds{delay};
  switch (type) {
    case RoutineType::Eternal:
      _activeRoutine = StartRoutine(EternalRoutine());
      break;
    case RoutineType::OneTime:
      _activeRoutine = StartRoutine(OneTimeRoutine(duration));
      break;
    case RoutineType::Repeating:
      _activeRoutine = StartRoutine(RepeatingRoutine(duration));
      break;
  }
}

engine::Routine BEH_SimpleAnimation::EternalRoutine() {
  for (;;) {
    StepAnimation();
    co_await engine::EndOfFrame{};
  }
}

engine::Routine BEH_SimpleAnimation::OneTimeRoutine(float duration) {
  const double t0 = time().time;
  while (time().time - t0 < duration) {
    StepAnimation();
    co_await engine::EndOfFrame{};
  }
  // Reached only when the time runs out; a stopped run leaves the component enabled.
  SetEnabled(false);
}

engine::Routine BEH_SimpleAnimation::RepeatingRoutine(float duration) {
  for (;;) {
    const double t0 = time().time;
    if (engine::Transform* target = TargetTransform.get()) {
      target->SetLocalPosition(_startPosition);
      target->SetLocalRotation(_startRotation);
    }
    // Otherwise the last round's leftover turn would bring the first step early.
    _pendingTurn = engine::Vec3(0.0f);
    while (time().time - t0 < duration) {
      StepAnimation();
      co_await engine::EndOfFrame{};
    }
    co_await engine::WaitSeconds{PauseDuration};
  }
}

}  // namespace common
