#include "common/behaviours/BEH_SmoothProperties.h"

#include "common/abstracts/ABS_BasicGameObject3D.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace common {

namespace {
constexpr float kIdlePollSeconds = 0.06f;
constexpr std::array<BEH_SmoothProperties::TransformProperty, 3> kProperties{
    BEH_SmoothProperties::TransformProperty::Position, BEH_SmoothProperties::TransformProperty::LocalPosition,
    BEH_SmoothProperties::TransformProperty::LocalScale};
}  // namespace

BEH_SmoothProperties::BEH_SmoothProperties()
    : _transformVector3Dampers{PropertySlot(*this), PropertySlot(*this), PropertySlot(*this)} {}

void BEH_SmoothProperties::Awake() { _this_BasicGameObject3D = gameObject().GetComponent<ABS_BasicGameObject3D>(); }

void BEH_SmoothProperties::Start() { StartRoutine(UpdateTransform()); }

bool BEH_SmoothProperties::IsWorking() const {
  for (const PropertySlot& slot : _transformVector3Dampers) {
    if (slot.damper.IsWorking()) return true;
  }
  return false;
}

void BEH_SmoothProperties::MoveTransform(const engine::Vec3& target, bool relative, float smoothTime, float maxSpeed) {
  const TransformProperty p = relative ? TransformProperty::LocalPosition : TransformProperty::Position;
  const engine::Vec3 start = relative ? transform().localPosition() : transform().position();
  PropertySlot& slot = Slot(p);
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
  for (PropertySlot& slot : _transformVector3Dampers) slot.damper.Stop(true);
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
    _sleep = true;
    for (TransformProperty p : kProperties) {
      PropertySlot& slot = Slot(p);
      const bool working = slot.damper.IsWorking();
      if (!working && !slot.getLastSmoothValue) continue;
      // A follower that has just arrived is applied once more, with its exact final value.
      _sleep = false;
      slot.getLastSmoothValue = working;
      Apply(p, slot.damper.Current());
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace common
