/*
 * Reaches the scene and engine through the owning object, so a component must be attached before
 * these accessors are used. Switching a component on or off keeps its enable callbacks paired, and
 * routines go to the scene's runner with the behaviour as owner.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
Engine& Component::engine() const { return gameObject_->scene().engine(); }
const Time& Component::time() const { return engine().time(); }
Input& Component::input() const { return engine().input(); }

void Component::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  if (!awoken_ || destroying_ || !gameObject_->activeInHierarchy()) return;
  // The mark changes before the callback runs: if OnEnable itself calls SetEnabled(false), the
  // nested call finds it set and runs OnDisable.
  if (value && !enableCalled_) {
    enableCalled_ = true;
    OnEnable();
  } else if (!value && enableCalled_) {
    enableCalled_ = false;
    OnDisable();
  }
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!gameObject().activeInHierarchy() || gameObject().destroying() || scene().tearingDown()) return {};
  return scene().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) { scene().routines().Stop(handle); }

void Behaviour::StopAllRoutines() { scene().routines().StopOwnedBy(this); }

}  // namespace engine
