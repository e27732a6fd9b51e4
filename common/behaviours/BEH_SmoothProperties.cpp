/*
 * Eases position, local position and local scale with one damper each, and drives a 2D body by
 * velocity. MoveTransform and ScaleTransform only start a damper and clear _sleep; the
 * UpdateTransform routine then copies the damper values to the transform frame by frame. Once no
 * damper has anything left to write, that routine sets _sleep and merely polls it. Start launches
 * the routine, and OnEnable launches it again if it is no longer running.
 */
#include "common/behaviours/BEH_SmoothProperties.h"

#include <algorithm>

#include "common/abstracts/ABS_BasicGameObject3D.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace common {

namespace {
// An idle mover notices a new request only at its next poll, so the first write can come about
// 0.06 s late, some four frames at 60 frames per second.
constexpr float kIdlePollSeconds = 0.06f;
// Also the order of writing: if a world and a local move run together, LocalPosition is written
// after Position and decides where the object ends up in that frame.
constexpr std::array<BEH_SmoothProperties::TransformProperty, 3> kProperties{
    BEH_SmoothProperties::TransformProperty::Position, BEH_SmoothProperties::TransformProperty::LocalPosition,
    BEH_SmoothProperties::TransformProperty::LocalScale};
}  // namespace

BEH_SmoothProperties::BEH_SmoothProperties()
    : _transformVector3Dampers{PropertySlot(*this), PropertySlot(*this), PropertySlot(*this)} {}

void BEH_SmoothProperties::Awake() { _this_BasicGameObject3D = gameObject().GetComponent<ABS_BasicGameObject3D>(); }

void BEH_SmoothProperties::Start() { _updateRoutine = StartRoutine(UpdateTransform()); }

void BEH_SmoothProperties::OnEnable() {
  // Before Start the routine has not begun; re-enabling alone never stopped it.
  if (!started() || scene().routines().IsRunning(_updateRoutine)) return;
  _updateRoutine = StartRoutine(UpdateTransform());
}

bool BEH_SmoothProperties::IsWorking() const {
  for (const PropertySlot& slot : _transformVector3Dampers) {
    if (slot.damper.IsWorking()) return true;
  }
  return false;
}

void BEH_SmoothProperties::MoveTransform(const engine::Vec3& target, bool relative, float smoothTime, float maxSpeed) {
  const TransformProperty p = relative ? TransformProperty::LocalPosition : TransformProperty::Position;
  // The start is read in the same space as the target; mixing the two would make an object under a
  // displaced parent jump.
  const engine::Vec3 start = relative ? transform().localPosition() : transform().position();
  PropertySlot& slot = Slot(p);
  // Guarantees at least one write, even if the damper has finished before the routine next looks
  // at it.
  slot.getLastSmoothValue = true;
  slot.damper.Execute(start, target, smoothTime, maxSpeed);
  _sleep = false;
}

void BEH_SmoothProperties::ScaleTransform(const engine::Vec3& target, float smoothTime, float maxSpeed) {
  _sleep = false;
  PropertySlot& slot = Slot(TransformProperty::LocalScale);
  slot.getLastSmoothValue = true;
  slot.damper.Execute(transform().localScale(), target, smoothTime, maxSpeed);
}

void BEH_SmoothProperties::StopTransformMove() {
  // Covers the scale slot as well, so a running scale stops together with the moves.
  for (PropertySlot& slot : _transformVector3Dampers) slot.damper.Stop(true);
}

void BEH_SmoothProperties::MoveRigidbody2D(const engine::Vec3& target, float speed, float maxVelocity) {
  const ABS_BasicGameObject3D* owner = _this_BasicGameObject3D.get();
  // The body is taken from the owner at each call, so one replaced through SetRigidbody2D is the
  // one that moves.
  engine::Rigidbody2D* body = owner != nullptr ? owner->Rigidbody2D() : nullptr;
  if (body == nullptr) return;
  const engine::Vec2 t(target.x, target.y);
  // Zero cannot go through the division below; the body is sent to the target directly instead.
  if (speed == 0.0f) {
    body->MovePosition(t);
    return;
  }
  const engine::Vec2 p = body->position();
  if (p == t) return;
  // A larger speed value gives a slower body: 10 units away, 0.5 yields 10 * 0.05 / 0.5 = 1 unit
  // per second, and 1 yields 0.5. The velocity also grows with the distance at the time of the
  // call.
  const engine::Vec2 v = (t - p) * 0.05f / speed;
  // Each axis is clamped on its own, which turns the motion when only one axis is limited.
  body->SetVelocity(engine::Vec2(std::clamp(v.x, -maxVelocity, maxVelocity), std::clamp(v.y, -maxVelocity, maxVelocity)));
  _sleep = false;
}

void BEH_SmoothProperties::Apply(TransformProperty property, const engine::Vec3& value) {
  switch (property) {
    case TransformProperty::Position:
      transform().SetPosition(value);
      break;
    case TransformProperty::LocalPosition:
      transform().SetLocalPosition(value);
      break;
    case TransformProperty::LocalScale:
      transform().SetLocalScale(value);
      break;
  }
}

engine::Routine BEH_SmoothProperties::UpdateTransform() {
  for (;;) {
    if (_sleep) {
      co_await engine::WaitSeconds{kIdlePollSeconds};
      continue;
    }
    // Set before the slots are examined and before the wait, so a request made during that wait
    // can clear it and is not lost.
    _sleep = true;
    for (TransformProperty p : kProperties) {
      PropertySlot& slot = Slot(p);
      const bool working = slot.damper.IsWorking();
      if (!working && !slot.getLastSmoothValue) continue;
      // A follower that has just arrived is applied once more, with its exact final value.
      _sleep = false;
      // While the damper works this stays true; the pass after arrival writes the final value and
      // stores false, and the pass after that skips the slot, which lets the routine fall asleep.
      slot.getLastSmoothValue = working;
      Apply(p, slot.damper.Current());
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace common
