/*
 * Adds an animation component to an object that already exists and copies the definition into it,
 * without starting it here.
 */
#include "content/parts/Mover.h"

#include "common/behaviours/BEH_SimpleAnimation.h"
#include "engine/GameObject.h"

namespace content {

common::BEH_SimpleAnimation* AddMover(engine::GameObject& target, const MoverDef& def) {
  auto* mover = target.AddComponent<common::BEH_SimpleAnimation>();
  // The component sits on the same object it moves, so children of the target move along with it.
  mover->TargetTransform = &target.transform();
  mover->MovementSpeed = def.movementSpeed;
  mover->RotationSpeed = def.rotationSpeed;
  mover->RotationStep = def.rotationStep;
  mover->Duration = def.duration;
  mover->Repeat = def.repeat;
  mover->PauseDuration = def.pauseDuration;
  mover->StartDelay = def.startDelay;
  mover->AutoStart = def.autoStart;
  mover->AnimationSpeed = 1.0f;
  return mover;
}

}  // namespace content
