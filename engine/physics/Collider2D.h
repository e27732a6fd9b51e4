// Base of the 2D colliders: a shape on the Rigidbody2D of its object or nearest ancestor, or, without
// one, on a static body of its own that follows the object's transform. World scale is baked in.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/ShapeBuilder.h"

class b2Body;
class b2Fixture;
struct b2Vec2;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
class Transform;

class Collider2D : public Component {
 public:
  /// One shape child of a query-only collider in its world's query tree (the tree's user data).
  struct QueryProxy {
    b2Fixture* fixture = nullptr;
    int child = 0;
    int id = -1;
  };

  ~Collider2D() override;

  /// A trigger (Box2D sensor) makes no contacts; queries find it when their filter asks for triggers.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);
  /// Shift of the shape in the object's local space (scaled with it).
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 value);

  /// The body this collider moves with, or nullptr when it sits on its own static body (or is not
  /// in the world: disabled, inactive).
  Rigidbody2D* attachedRigidbody();
  /// True when the world point lies inside the collider's shape. Edges contain no point.
  bool OverlapPoint(Vec2 point);

  /// The shapes are made in the world's next sync (before the next step or query), so properties
  /// set right after AddComponent cost one build.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider2D() = default;
  void OnAttached() override;

  /// Adds the collider's shapes in its object's local space; each subclass applies offset() itself.
  virtual void BuildShapes(ShapeBuilder& builder) const = 0;
  /// Subclasses call this when a property that shapes the collider changes.
  void MarkShapeDirty();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;
  friend class LayerCollisionFilter;

  int cachedLayer() const { return layer_; }
  /// The query tree's proxies of the fixtures, made, moved to the own body's pose, or removed.
  void AddQueryProxies();
  void MoveQueryProxies(b2Vec2 displacement);
  void RemoveQueryProxies();
  /// Makes the fixtures on the right body (or none when not wanted). Only the world calls it.
  void Build();
  /// Takes the fixtures (and an own static body) out of the world.
  void DropFixtures(bool refreshMass);
  /// Checks layer, transform and parent against what the fixtures were built from; returns true
  /// when the shapes must be built again. Moves an own static body to the transform.
  bool SyncWithTransform();
  /// Frame of this collider's object in the space of `rb`'s body.
  ShapeFrame FrameIn(const Rigidbody2D* rb) const;
  Rigidbody2D* FindBody() const;
  bool Wanted() const;

  PhysicsWorld* world_ = nullptr;
  Rigidbody2D* rigidbody_ = nullptr;  // body the fixtures are on, or nullptr
  b2Body* ownBody_ = nullptr;         // the static body used without a Rigidbody2D
  // The own body touches nothing (its layer collides with none): it is left out of Box2D's
  // broad-phase, and its shapes are in the world's query tree instead.
  bool queryOnly_ = false;
  std::vector<QueryProxy> queryProxies_;
  std::vector<b2Fixture*> fixtures_;
  int liveIndex_ = -1;  // position in the world's list of built colliders
  bool enabledInWorld_ = false;
  bool queued_ = false;
  int layer_ = 0;
  std::uint64_t builtVersion_ = 0;
  const Transform* builtParent_ = nullptr;
  ShapeFrame builtFrame_;
  std::uint64_t queryStamp_ = 0;

  bool isTrigger_ = false;
  Vec2 offset_{0.0f};
};

}  // namespace engine
