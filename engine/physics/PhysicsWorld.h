// The 2D physics world of one scene (a Box2D world seen from above: no gravity). It keeps the bodies,
// colliders and joints of the scene's components in step with their transforms, runs the fixed
// steps and answers ray and point queries.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/physics/PhysicsTypes.h"

class b2DynamicTree;
class b2World;

namespace engine {

class Collider2D;
class LayerCollisionFilter;
class Rigidbody2D;
class Scene;
class SpringJoint2D;

class PhysicsWorld {
 public:
  /// Box2D's recommended 8 velocity iterations; 6 position iterations rather than 3: with 3 a
  /// dragged triangle of rigid joints (a puzzle polygon) stretched by 0.09, past the 0.025 the game
  /// tolerates, with 6 by 0.003. Position iterations stop early once everything is within slop.
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 6;
  /// Rays longer than this are cut to it (an infinite ray would poison Box2D's arithmetic).
  static constexpr float kMaxRayDistance = 1.0e5f;

  explicit PhysicsWorld(Scene& scene);
  /// The scene destroys its objects (and so every body, collider and joint) before its world.
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// One fixed step of `dt` seconds: moved transforms are synced into the world, the world steps,
  /// joints over their break force are removed and dynamic and kinematic bodies write their poses
  /// back to their transforms (x, y and the rotation about z; z is kept).
  void Step(float dt);
  /// Builds what is pending (new or changed colliders and joints) and moves bodies and static
  /// colliders whose transforms changed since their pose was last written. Step and every query
  /// call it first (the step and a query on some layers only leave the query-only colliders of
  /// other layers where they were until a query asks for them).
  void SyncTransforms();

  // --- layer collision matrix (all layers collide by default) ------------------------------------
  /// Whether objects on layers a and b touch. Symmetric; layers outside 0 to 31 are ignored.
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;

  // --- queries ------------------------------------------------------------------------------------
  /// Colliders met by the ray from `origin` along `direction` (of any length) over `distance`,
  /// nearest first, one hit per collider, at most `maxHits`. A ray that starts inside a circle or
  /// box reports that collider first, at distance 0 with the normal against the ray (edges have no
  /// inside). A zero direction or distance finds only the colliders containing the origin.
  std::vector<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance, const ContactFilter2D& filter,
                                    int maxHits);
  /// The same on the layers of `layerMask`, triggers included.
  std::vector<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask,
                                    int maxHits);
  /// The same into the caller's vector (cleared first; its capacity is reused). Returns the count.
  int Raycast(Vec2 origin, Vec2 direction, float distance, const ContactFilter2D& filter,
              std::vector<RaycastHit2D>& results, int maxHits);

  /// Colliders whose shape contains `point` (edges contain none), one entry each, in creation order
  /// (earliest first); with more than `maxHits` the latest made are left out.
  std::vector<Collider2D*> OverlapPoint(Vec2 point, const ContactFilter2D& filter, int maxHits);
  /// The same on the layers of `layerMask`, triggers included.
  std::vector<Collider2D*> OverlapPoint(Vec2 point, std::uint32_t layerMask, int maxHits);
  /// The same into the caller's vector (cleared first). Returns the count.
  int OverlapPoint(Vec2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& results, int maxHits);

  /// Fixed steps taken so far. What must follow the physics step by step rather than the frames
  /// (a window's frame may hold none or several steps) counts these.
  std::uint64_t stepCount() const { return stepCount_; }

  /// Whether objects on `layer` touch objects of no layer at all. Such a collider without a
  /// Rigidbody2D makes no contact, so it stays out of the stepped world: its shapes are only in a
  /// tree of their own that the queries search as well, and moving it costs no look for contacts.
  bool QueryOnlyLayer(int layer) const;

  /// Bodies and joints now in the Box2D world (own static bodies of colliders included).
  int bodyCount() const;
  int jointCount() const;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  friend class SpringJoint2D;

  class RayCallback;
  class TreeRayCallback;
  struct RayCandidate {
    RaycastHit2D hit;
    std::uint64_t order = 0;  // order of discovery, to keep equal distances stable
  };

  b2World& b2() { return *world_; }
  b2DynamicTree& queryTree() { return *queryTree_; }
  void FlushPending();
  /// SyncTransforms for the stepped world and the query-only colliders on `queryLayers`.
  void SyncFor(std::uint32_t queryLayers);
  void PreStep(float dt);
  void BreakJoints(float dt);
  void PostStep();

  // Lists of what is in the Box2D world; each member knows its index for O(1) removal.
  template <class T>
  void AddLive(std::vector<T*>& list, T* item);
  template <class T>
  void RemoveLive(std::vector<T*>& list, T* item);

  void QueueCollider(Collider2D* collider);
  void UnqueueCollider(Collider2D* collider);
  void QueueJoint(SpringJoint2D* joint);
  void UnqueueJoint(SpringJoint2D* joint);
  void AddWaitingJoint(SpringJoint2D* joint);
  void RemoveWaitingJoint(SpringJoint2D* joint);
  /// A body came into the world: joints waiting for bodies try again at the next sync.
  void OnBodyCreated();
  void RefilterAll();
  void CollectAtPoint(Vec2 point, const ContactFilter2D& filter, int maxHits, std::vector<Collider2D*>& out);

  Scene* scene_;
  std::unique_ptr<LayerCollisionFilter> filter_;
  std::unique_ptr<b2World> world_;
  // The shapes of the query-only colliders (QueryOnlyLayer), one proxy a shape child.
  std::unique_ptr<b2DynamicTree> queryTree_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<SpringJoint2D*> joints_;
  std::vector<Collider2D*> pendingColliders_;
  std::vector<SpringJoint2D*> pendingJoints_;
  std::vector<SpringJoint2D*> waitingJoints_;
  bool flushing_ = false;
  std::uint64_t stepCount_ = 0;
  // What the last SyncTransforms saw: the transforms' change count, and whether a body, collider or
  // joint joined or left the world since.
  std::uint64_t syncedPoseChanges_ = 0;
  // The layers whose query-only colliders that sync brought up to date as well.
  std::uint32_t syncedQueryLayers_ = 0;
  bool membersChanged_ = true;

  // Scratch buffers of the queries, kept to avoid allocating every frame.
  std::vector<RayCandidate> rayScratch_;
  std::vector<Collider2D*> pointScratch_;
  std::uint64_t queryStamp_ = 0;
};

}  // namespace engine
