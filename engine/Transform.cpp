/*
 * Keeps each object's local pose and derives the world pose from the chain of parents. Setters
 * store a local value and mark the whole subtree dirty; the world matrix is rebuilt only when it
 * is next asked for. World setters convert into the parent's space first, then go through the
 * local ones. Re-parenting also tells the scene and the object, which keep their dying and active
 * states in step.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

void Transform::MarkDirty() {
  ++poseChanges_;
  dirty_ = true;
  ++version_;
  // Goes down even through children already dirty, since their versions must grow with every
  // change above them.
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkDirty();
}

Mat4 Transform::LocalMatrix() const {
  // Applied to a point, this scales first, then rotates, then moves.
  Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
  m = m * glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

const Mat4& Transform::localToWorldMatrix() const {
  // A clean flag means no ancestor has changed either, because MarkDirty reaches all descendants.
  if (dirty_) {
    world_ = parent_ != nullptr ? parent_->localToWorldMatrix() * LocalMatrix() : LocalMatrix();
    dirty_ = false;
  }
  return world_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const {
  if (parent_ == nullptr) return localPosition_;
  return Vec3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vec3& p) {
  if (parent_ == nullptr) {
    SetLocalPosition(p);
  } else {
    SetLocalPosition(parent_->InverseTransformPoint(p));
  }
}

Quat Transform::rotation() const {
  return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quat& q) {
  // World rotation is parent * local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ != nullptr ? glm::inverse(parent_->rotation()) * q : q);
}

Vec3 Transform::lossyScale() const {
  return parent_ != nullptr ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::Rotate(const Vec3& degrees) { SetLocalRotation(localRotation_ * QuatFromEuler(degrees)); }

Vec3 Transform::up() const { return rotation() * Vec3(0.0f, 1.0f, 0.0f); }
Vec3 Transform::right() const { return rotation() * Vec3(1.0f, 0.0f, 0.0f); }
Vec3 Transform::forward() const { return rotation() * Vec3(0.0f, 0.0f, 1.0f); }

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1.0f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f)); }
Vec3 Transform::TransformDirection(const Vec3& d) const { return rotation() * d; }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // IsChildOf walks up from the new parent, so a descendant is refused and the tree cannot form a
  // loop.
  if (parent == parent_ || parent == this || (parent != nullptr && parent->IsChildOf(this))) return;
  // World pose and active state must be read while the old parent is still linked.
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossyScale();
  bool wasActive = gameObject().activeInHierarchy();
  if (parent_ != nullptr) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
  if (worldPositionStays) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(wp) : wp;
    localRotation_ = parent_ != nullptr ? glm::inverse(parent_->rotation()) * wr : wr;
    const Vec3 ps = parent_ != nullptr ? parent_->lossyScale() : Vec3(1.0f);
    // World scale 6 under a parent scale of 2 gives local 3; under 0 it stays 6, avoiding a
    // division by zero.
    localScale_ = Vec3(ps.x != 0.0f ? ws.x / ps.x : ws.x, ps.y != 0.0f ? ws.y / ps.y : ws.y,
                       ps.z != 0.0f ? ws.z / ps.z : ws.z);
  }
  MarkDirty();
  gameObject().scene().OnReparented(&gameObject());
  gameObject().OnHierarchyChanged(wasActive);
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->gameObject().name() == name) return c;
  }
  return nullptr;
}

// Starts at this transform, so it counts as its own child.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == other) return true;
  }
  return false;
}

}  // namespace engine
