// A joint that holds its body (the Rigidbody2D on the same object) at `distance` from the connected
// body, centre to centre. Frequency 0 is a rigid rod; above 0 a spring of that frequency.
#pragma once

#include <limits>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class b2Joint;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class SpringJoint2D final : public Component {
 public:
  SpringJoint2D() = default;
  ~SpringJoint2D() override;

  /// The other body. Without one (or while either body is out of the world) there is no joint.
  Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
  void SetConnectedBody(Rigidbody2D* body);
  /// Length held between the two centres (world units, 0 or more).
  float distance() const { return distance_; }
  void SetDistance(float distance);
  /// Spring frequency in hertz; 0 (or less) makes the joint rigid.
  float frequency() const { return frequency_; }
  void SetFrequency(float hertz);
  /// Spring damping, 0 (none) to 1 (critical). Unused by a rigid joint.
  float dampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float ratio);
  /// Reaction force above which the joint breaks after a step: the Box2D joint goes at once and
  /// this component is destroyed at the end of the frame (its Refs test false from then on).
  float breakForce() const { return breakForce_; }
  void SetBreakForce(float force);
  /// Whether the two joined bodies collide with each other (default false).
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool value);

  /// Force the joint applied in the last step (world units), zero without a joint.
  Vec2 reactionForce() const { return reactionForce_; }
  /// True once the joint has broken; it is never made again.
  bool broken() const { return broken_; }

  /// The Box2D joint is made (or remade after a change) in the world's next sync.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnAttached() override;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;

  /// Makes the Box2D joint when wanted and both bodies are in the world; returns false when it has
  /// to wait for a body.
  bool Build();
  /// Destroys the Box2D joint (before either body goes).
  void Release();
  bool Wanted() const;
  void MarkDirty();
  /// Refreshes the spring's stiffness from the current masses.
  void UpdateSpring();

  PhysicsWorld* world_ = nullptr;
  b2Joint* joint_ = nullptr;
  Rigidbody2D* bodyA_ = nullptr;  // the bodies the Box2D joint was made between
  Rigidbody2D* bodyB_ = nullptr;
  int liveIndex_ = -1;
  bool enabledInWorld_ = false;
  bool queued_ = false;
  bool waiting_ = false;
  bool broken_ = false;

  Ref<Rigidbody2D> connectedBody_;
  float distance_ = 1.0f;
  float frequency_ = 0.0f;
  float dampingRatio_ = 0.0f;
  float breakForce_ = std::numeric_limits<float>::infinity();
  bool enableCollision_ = false;
  Vec2 reactionForce_{0.0f};
};

}  // namespace engine
