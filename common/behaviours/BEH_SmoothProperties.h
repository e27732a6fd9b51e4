// The per-object smooth mover behind every eased move and scale: one three-axis follower per
// transform property, and a routine that copies their values to the transform (every frame while
// something moves, every 0.06 s while idle). Bodies are moved by setting their velocity instead.
#pragma once

#include <array>

#include "common/classes/SmoothDamp_Vector3.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace common {

class ABS_BasicGameObject3D;

class BEH_SmoothProperties : public engine::Behaviour {
 public:
  /// The transform properties that have a follower (the numbers index nothing outside this class).
  enum class TransformProperty : int { Position = 1, LocalPosition = 2, LocalScale = 3 };

  static constexpr float _defaultMaxSpeed = 1000000.0f;
  static constexpr float _defaultMaxVelocity = 1000000.0f;

  BEH_SmoothProperties();

  /// True while any of the three followers is working (a stopped follower still counts).
  bool IsWorking() const;

  /// Eases to `target`: a local position when `relative`, else a world position.
  void MoveTransform(const engine::Vec3& target, bool relative = false, float smoothTime = 0.0f,
                     float maxSpeed = _defaultMaxSpeed);
  /// Eases the local scale to `target`.
  void ScaleTransform(const engine::Vec3& target, float smoothTime = 0.0f, float maxSpeed = _defaultMaxSpeed);
  /// Freezes all three followers and clears their velocities.
  void StopTransformMove();

  /// Moves the owner's 2D body towards (target.x, target.y). With `speed` 0 it is the body's
  /// kinematic move at the next physics step; otherwise the body's velocity becomes the offset
  /// × 0.05 / `speed`, each axis clamped to ±`maxVelocity`. A body already at the target keeps its
  /// velocity. Without a body nothing happens. Callers that drag call this every frame.
  void MoveRigidbody2D(const engine::Vec3& target, float speed = 0.0f, float maxVelocity = _defaultMaxVelocity);

  /// The follower of one property (for inspection).
  const SmoothDamp_Vector3& Damper(TransformProperty property) const { return Slot(property).damper; }

  void Awake() override;
  /// Starts the update routine.
  void Start() override;
  /// Deactivating the object stops the update routine with every other; once started, the
  /// component starts it again when the object comes back, so later moves are applied.
  void OnEnable() override;

 private:
  struct PropertySlot {
    explicit PropertySlot(engine::Behaviour& host) : damper(host) {}
    SmoothDamp_Vector3 damper;
    bool getLastSmoothValue = false;  // the last value has not been copied to the transform yet
  };

  PropertySlot& Slot(TransformProperty p) { return _transformVector3Dampers[static_cast<std::size_t>(p) - 1]; }
  const PropertySlot& Slot(TransformProperty p) const {
    return _transformVector3Dampers[static_cast<std::size_t>(p) - 1];
  }
  void Apply(TransformProperty property, const engine::Vec3& value);
  engine::Routine UpdateTransform();

  bool _sleep = false;
  engine::RoutineHandle _updateRoutine;
  engine::Ref<ABS_BasicGameObject3D> _this_BasicGameObject3D;
  // In the order of TransformProperty. The followers never move: their routines point at them.
  std::array<PropertySlot, 3> _transformVector3Dampers;
};

}  // namespace common
