/*
 * Works out the world rectangle an area clips to and decides whether a point under nested areas is
 * visible. Admits walks outwards from the nearest area through enclosing(), whose cached answer
 * holds while the scene's hierarchy version stays the same; attaching or detaching an area bumps
 * that version.
 */
#include "engine/render/ClipArea2D.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

Rect ClipArea2D::worldRect() const {
  const Transform& t = transform();
  const Vec3 corners[4] = {
      t.TransformPoint(Vec3(rect_.x, rect_.y, 0.0f)),
      t.TransformPoint(Vec3(rect_.x + rect_.width, rect_.y, 0.0f)),
      t.TransformPoint(Vec3(rect_.x, rect_.y + rect_.height, 0.0f)),
      t.TransformPoint(Vec3(rect_.x + rect_.width, rect_.y + rect_.height, 0.0f)),
  };
  // Once turned or mirrored, a different corner may be lowest or highest, so all four are
  // compared. A 1 x 1 area turned 45 degrees gives a box about 1.41 wide.
  Vec2 lo(corners[0]);
  Vec2 hi(corners[0]);
  for (const Vec3& c : corners) {
    lo = glm::min(lo, Vec2(c));
    hi = glm::max(hi, Vec2(c));
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool ClipArea2D::ContainsWorldPoint(Vec2 point) const {
  const Rect r = worldRect();
  return point.x >= r.x && point.x <= r.x + r.width && point.y >= r.y && point.y <= r.y + r.height;
}

ClipArea2D* ClipArea2D::Above(const GameObject& object) {
  for (const Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
    if (auto* clip = t->gameObject().GetComponent<ClipArea2D>()) return clip;
  }
  return nullptr;
}

bool ClipArea2D::Admits(const GameObject& object, Vec2 point) {
  for (const ClipArea2D* clip = Above(object); clip != nullptr; clip = clip->enclosing()) {
    // A disabled area hides nothing, but the walk goes on because areas further out still count.
    if (clip->enabled() && !clip->ContainsWorldPoint(point)) return false;
  }
  return true;
}

const ClipArea2D* ClipArea2D::enclosing() const {
  const std::uint64_t version = scene().hierarchyVersion();
  if (enclosingVersion_ != version) {
    enclosing_ = Above(gameObject());
    enclosingVersion_ = version;
  }
  return enclosing_;
}

// Renderers and other clip areas cache the clip area above them; a new or removed one changes what
// they hold.
void ClipArea2D::OnAttached() { scene().BumpHierarchyVersion(); }
void ClipArea2D::OnDetached() { scene().BumpHierarchyVersion(); }

}  // namespace engine
