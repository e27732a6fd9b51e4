#include "engine/physics/BodyPose.h"

#include "engine/Transform.h"

namespace engine {

BodyPose BodyPose::Of(const Transform& transform) {
  BodyPose pose;
  const Vec3 p = transform.position();
  pose.position = Vec2(p.x, p.y);
  // The board is flat: only the turn about z matters. An x axis turned out of the plane keeps 0.
  const Vec3 right = transform.rotation() * Vec3(1.0f, 0.0f, 0.0f);
  if (right.x != 0.0f || right.y != 0.0f) pose.angle = std::atan2(right.y, right.x);
  return pose;
}

}  // namespace engine
