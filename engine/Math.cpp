/*
 * Converts between Euler angles in degrees and quaternions, with both directions sharing the y, x,
 * z product order.
 */
#include "engine/Math.h"

#include <cmath>

namespace engine {

Quat QuatFromEuler(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, Vec3(1.0f, 0.0f, 0.0f));
  const Quat qy = glm::angleAxis(r.y, Vec3(0.0f, 1.0f, 0.0f));
  const Quat qz = glm::angleAxis(r.z, Vec3(0.0f, 0.0f, 1.0f));
  return qy * qx * qz;
}

namespace {
float Wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // Rounding just below a full turn reads as 0, not 359.99995.
  if (d >= 359.9999f) d = 0.0f;
  return d;
}
}  // namespace

Vec3 EulerFromQuat(const Quat& qIn) {
  const Quat q = glm::normalize(qIn);
  // Rotation matrix of q = qy * qx * qz (YXZ order).
  const glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]
  const float sx = -m[2][1];
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  // Looking straight up or down, y and z turn about one axis, so z stays 0 and y takes both: at x
  // 90, y 50 with z 20 returns y 30.
  if (sx >= 0.99999f) {
    x = glm::half_pi<float>();
    y = std::atan2(m[1][0], m[0][0]);
  } else if (sx <= -0.99999f) {
    x = -glm::half_pi<float>();
    y = std::atan2(-m[1][0], m[0][0]);
  } else {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace engine
