// A simple mover (BEH_SimpleAnimation) for what code starts: the credits column, the highlight
// parts. It never starts by itself, and its AnimationSpeed is 1: at 0 a mover keeps its own speed
// and ignores the one code hands it, so the credits would never roll.
#pragma once

#include "engine/Math.h"

namespace common {
class BEH_SimpleAnimation;
}
namespace engine {
class GameObject;
}

namespace content {

struct MoverDef {
  /// Units per second added to the local position; degrees per second about the own axes.
  engine::Vec3 movementSpeed{0.0f};
  engine::Vec3 rotationSpeed{0.0f};
  /// Degrees of each step of the turn; 0 turns a little every frame.
  float rotationStep = 0.0f;
  /// Seconds of one run; 0 plays for ever.
  float duration = 0.0f;
  bool repeat = false;
  float pauseDuration = 0.0f;
  float startDelay = 0.0f;
  /// Starts with the scene instead of waiting for code (decoration that always moves).
  bool autoStart = false;
};

/// Adds the mover to `target`, moving `target` itself.
common::BEH_SimpleAnimation* AddMover(engine::GameObject& target, const MoverDef& def = {});

}  // namespace content
