// Components: the parts attached to a GameObject. Behaviours add the per-frame steps and routines.
#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Engine;
struct Time;
class Input;

/// Base of every component. Owned by its GameObject; destroyed with it or by Destroy(component).
class Component : public Object {
 public:
  ~Component() override = default;

  /// The object this component is attached to (valid for the component's whole life).
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;
  const Time& time() const;
  Input& input() const;

  /// Enabled flag of the component itself. Disabling calls OnDisable, enabling OnEnable
  /// (when the object is active in the hierarchy and the component has woken).
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  /// True when enabled and the object is active in the hierarchy.
  bool isActiveAndEnabled() const;
  /// Grows with every component made in the scene: a later-made component has a higher number.
  unsigned long long creationOrder() const { return order_; }

  /// Creation step: once, when the object first becomes active in a live scene.
  virtual void Awake() {}
  /// Each time the component becomes enabled on an active object (after Awake).
  virtual void OnEnable() {}
  /// Each time the component stops being enabled on an active object, and before destruction.
  virtual void OnDisable() {}
  /// Once, at the end of the frame in which the component or its object was destroyed (if it woke).
  virtual void OnDestroy() {}

 protected:
  Component() = default;

  /// Engine hook: right after the component is attached (gameObject() is valid). For systems that
  /// keep lists of components (renderers, cameras, colliders).
  virtual void OnAttached() {}
  /// Engine hook: right before the component is deleted, after OnDestroy.
  virtual void OnDetached() {}

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroying_ = false;
  unsigned long long order_ = 0;  // creation order within the scene
};

/// A component with frame steps (Start, Update, LateUpdate) and frame routines.
class Behaviour : public Component {
 public:
  /// Before the first Update of the component; runs in the frame's start step.
  virtual void Start() {}
  /// Every frame while enabled on an active object.
  virtual void Update() {}
  /// Every frame after the routines.
  virtual void LateUpdate() {}

  /// Runs `routine` at once up to its first wait. The routine belongs to this behaviour: it stops
  /// when the object is deactivated or destroyed, and keeps running when only the behaviour is
  /// disabled. Returns a handle for StopRoutine (an empty handle if the object is inactive).
  RoutineHandle StartRoutine(Routine routine);
  /// Stops the routine if it is still running; a stale or empty handle is ignored.
  void StopRoutine(RoutineHandle handle);
  /// Stops every routine this behaviour started.
  void StopAllRoutines();

  /// True once Start has run.
  bool started() const { return started_; }

 private:
  friend class Scene;
  bool started_ = false;
};

}  // namespace engine
