// A 2D rigid body: moves its object by the physics world. The body exists while the component is
// enabled on an active object; it never sleeps. Values set before that are kept and applied then.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;
class SpringJoint2D;

class Rigidbody2D final : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  /// True makes the body kinematic, false dynamic.
  void SetIsKinematic(bool value) { SetBodyType(value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

  /// Mass of a dynamic body; 0 or less (or not finite) becomes 1. Rotational inertia follows the
  /// shapes of the solid colliders, scaled to this mass.
  float mass() const { return mass_; }
  void SetMass(float mass);
  /// Linear damping per second (0 or more).
  float linearDrag() const { return linearDrag_; }
  void SetLinearDrag(float drag);
  /// Angular damping per second (0 or more).
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  /// World units per second. Values that are not finite are ignored.
  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  /// Degrees per second, counter-clockwise. Always 0 while the rotation is frozen.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  /// The body's position (its object's world x and y), as of the last step or teleport.
  Vec2 position() const;
  /// Teleports the body and its transform now.
  void SetPosition(Vec2 position);
  /// The body's angle in degrees.
  float rotation() const;

  /// Moves the body to `target` during the next step: a dynamic or kinematic body gets the velocity
  /// that arrives there in one step (still colliding on the way, drag off) and is at rest after it;
  /// a static body is placed there. A target near or past Box2D's limit of 2 units per step
  /// is placed directly. The last call before a step wins.
  void MovePosition(Vec2 target);
  /// Adds a force (world units, at the centre) for the next step only.
  void AddForce(Vec2 force);

  /// Frozen axes. Rotation uses Box2D's fixed rotation; a frozen x or y is emulated: its velocity is
  /// zeroed before each step and the coordinate restored after it.
  RigidbodyConstraints2D constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints2D constraints);

  /// True while the body is in the world.
  bool simulated() const { return body_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnAttached() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  friend class SpringJoint2D;

  void CreateBody();
  void DestroyBody();
  /// Mass data from `mass_` and the shapes; called after every change of type or fixtures.
  void ApplyMass();
  /// Writes the body's pose to the transform when it changed since the last write.
  void WriteBack();

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  int liveIndex_ = -1;
  std::vector<Collider2D*> colliders_;    // colliders whose fixtures are on this body
  std::vector<SpringJoint2D*> joints_;    // joints whose Box2D joint uses this body

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float mass_ = 1.0f;
  float linearDrag_ = 0.0f;
  float angularDrag_ = 0.05f;
  Vec2 velocity_{0.0f};          // kept while there is no body
  float angularVelocity_ = 0.0f;  // degrees per second, kept while there is no body
  Vec2 pendingForce_{0.0f};       // forces added while there is no body
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;

  // Sync with the transform: the version seen when the pose was last written either way.
  std::uint64_t syncedVersion_ = 0;
  Vec2 writtenPosition_{0.0f};
  float writtenAngle_ = 0.0f;

  // Per-step state of MovePosition and the frozen axes.
  bool hasMove_ = false;
  bool moving_ = false;
  Vec2 moveTarget_{0.0f};
  Vec2 frozenAt_{0.0f};
};

}  // namespace engine
