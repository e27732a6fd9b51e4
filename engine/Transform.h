// Position, rotation and scale of a GameObject, relative to its parent; world matrix on demand.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Transform final : public Component {
 public:
  Transform() = default;

  const Vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p);
  const Quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q);
  const Vec3& localScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s);
  /// Local rotation as Euler angles in degrees.
  Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

  /// World position, rotation and (lossy) scale.
  Vec3 position() const;
  void SetPosition(const Vec3& p);
  Quat rotation() const;
  void SetRotation(const Quat& q);
  Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
  Vec3 lossyScale() const;
  /// Turns by Euler angles in degrees about the local axes.
  void Rotate(const Vec3& degrees);

  /// World directions of the local axes.
  Vec3 up() const;
  Vec3 right() const;
  Vec3 forward() const;

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const;

  Transform* parent() const { return parent_; }
  /// Re-parents; with `worldPositionStays` the world pose is kept, otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t childCount() const { return children_.size(); }
  Transform* GetChild(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  /// A direct child by object name, or nullptr.
  Transform* Find(std::string_view name) const;
  bool IsChildOf(const Transform* other) const;

  /// Grows every time this transform or an ancestor changes; the physics sync compares it.
  std::uint64_t version() const { return version_; }
  /// Grows every time any transform anywhere changes, or any object's layer: what a physics world
  /// last synced against tells it whether anything can have moved since.
  static std::uint64_t poseChanges() { return poseChanges_; }

 private:
  friend class GameObject;
  friend class Scene;
  void MarkDirty();
  Mat4 LocalMatrix() const;

  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Mat4 world_{1.0f};
  mutable bool dirty_ = true;
  std::uint64_t version_ = 1;
  // The game runs its scenes on one thread; the counter only ever grows.
  static inline std::uint64_t poseChanges_ = 0;
};

}  // namespace engine
