// Moves and turns a transform at constant speeds: once for a while, in a repeating cycle with
// pauses, or for ever, after an optional start delay.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Transform;
}

namespace common {

class BEH_SimpleAnimation : public engine::Behaviour {
 public:
  enum class RoutineType : int { OneTime = 0, Repeating = 1, Eternal = 2 };

  /// What is animated.
  engine::Ref<engine::Transform> TargetTransform;
  /// Units per second added to the local position.
  engine::Vec3 MovementSpeed{0.0f};
  /// Degrees per second about the target's own axes.
  engine::Vec3 RotationSpeed{0.0f};
  /// When above 0, the turn is shown in whole steps of this many degrees instead of a sliver every
  /// frame: a slow turn then changes the picture (and has the screen drawn) a few times a second.
  float RotationStep = 0.0f;
  /// Seconds of one run; 0 or less plays for ever.
  float Duration = 0.0f;
  /// Run again after each pause.
  bool Repeat = false;
  /// When above 0, every PlayAnimation multiplies the stored speeds by it and divides the run's
  /// length by it (so repeated calls compound).
  float AnimationSpeed = 0.0f;
  float PauseDuration = 0.0f;
  bool AutoStart = true;
  /// Seconds before any run; 0 still waits one frame.
  float StartDelay = 0.0f;

  /// Locks the start values and, with AutoStart, plays.
  void Start() override;
  /// Remembers the target's local position and rotation; repeating runs go back to them.
  void LockStartValues();
  void PlayAnimation();
  /// Stops the running animation and starts a new one after StartDelay.
  void PlayAnimation(engine::Vec3 movementSpeed, float duration);

  engine::RoutineHandle activeRoutine() const { return _activeRoutine; }

 private:
  void StepAnimation();
  engine::Routine DelayRoutine(float delay, RoutineType type, float duration);
  engine::Routine EternalRoutine();
  engine::Routine OneTimeRoutine(float duration);
  engine::Routine RepeatingRoutine(float duration);

  engine::Vec3 _startPosition{0.0f};
  engine::Quat _startRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Degrees turned and not yet shown (less than a step about each axis).
  engine::Vec3 _pendingTurn{0.0f};
  engine::RoutineHandle _activeRoutine;
};

}  // namespace common
