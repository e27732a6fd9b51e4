/*
 * Converts points between screen pixels, viewport fractions and world units for an orthographic
 * view, and keeps the camera listed in its scene's render world while attached. Screen and world
 * points meet in viewport space, and the direct conversions chain through it. The pixel rectangle
 * is worked out anew on each call, so a changed screen size or viewport takes effect at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void Camera::OnAttached() { scene().renderWorld().AddCamera(this); }
void Camera::OnDetached() { scene().renderWorld().RemoveCamera(this); }

int Camera::screenWidth() const { return engine().renderer().width(); }
int Camera::screenHeight() const { return engine().renderer().height(); }

// The edges are clamped, not the width, so a viewport hanging off the screen loses just the part
// outside: x -0.25 with width 0.75 runs from 0 to 0.5, which is 640 pixels of 1280.
Rect Camera::pixelRect() const {
  const float sw = static_cast<float>(screenWidth());
  const float sh = static_cast<float>(screenHeight());
  const float x0 = std::clamp(rect_.x, 0.0f, 1.0f);
  const float y0 = std::clamp(rect_.y, 0.0f, 1.0f);
  const float x1 = std::clamp(rect_.x + rect_.width, 0.0f, 1.0f);
  const float y1 = std::clamp(rect_.y + rect_.height, 0.0f, 1.0f);
  return Rect{std::round(x0 * sw), std::round(y0 * sh), std::round(std::max(0.0f, x1 - x0) * sw),
              std::round(std::max(0.0f, y1 - y0) * sh)};
}

int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }

float Camera::aspect() const {
  if (aspect_ > 0.0f) return aspect_;
  const Rect r = pixelRect();
  // A viewport without height counts as square, which avoids dividing by zero.
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
  // Scale plays no part in an orthographic view; only position and rotation do.
  const Mat4 pose = glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(pose);
}

// With size 5 and aspect 2 the half width is 10, so viewport x 0.75 lies 5 units right of the
// centre.
Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
  const float h = orthographicSize_;
  const float w = h * aspect();
  const Vec3 local((v.x * 2.0f - 1.0f) * w, (v.y * 2.0f - 1.0f) * h, v.z);
  return transform().position() + transform().rotation() * local;
}

// Undoes ViewportToWorldPoint; a view of zero extent gives the middle, 0.5, instead of a division
// by zero.
Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  const float h = orthographicSize_;
  const float w = h * aspect();
  return Vec3(w != 0.0f ? local.x / w * 0.5f + 0.5f : 0.5f, h != 0.0f ? local.y / h * 0.5f + 0.5f : 0.5f, local.z);
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
  const Rect r = pixelRect();
  return Vec3(r.width > 0.0f ? (s.x - r.x) / r.width : 0.0f, r.height > 0.0f ? (s.y - r.y) / r.height : 0.0f, s.z);
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
  const Rect r = pixelRect();
  return Vec3(r.x + v.x * r.width, r.y + v.y * r.height, v.z);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

}  // namespace engine
