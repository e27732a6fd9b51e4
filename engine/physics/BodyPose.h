// The 2D pose a transform gives a body: world x and y, and the angle of its x axis about z.
#pragma once

#include <cmath>

#include "engine/Math.h"

namespace engine {

class Transform;

struct BodyPose {
  Vec2 position{0.0f};
  float angle = 0.0f;  // radians, counter-clockwise

  static BodyPose Of(const Transform& transform);
  bool finite() const { return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(angle); }
};

}  // namespace engine
