#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/BodyPose.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerCollisionFilter.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"

namespace engine {

namespace {

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
std::uint32_t LayerBit(int layer) { return 1u << static_cast<unsigned>(layer & 31); }
std::uint32_t LayersOf(const ContactFilter2D& filter) { return filter.useLayerMask ? filter.layerMask : kAllLayers; }

Collider2D* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Point query: fixtures whose shape contains the point and that pass the filter.
class PointCallback final : public b2QueryCallback {
 public:
  PointCallback(b2Vec2 point, const ContactFilter2D& filter, int maxHits, std::vector<Collider2D*>& out)
      : point_(point), filter_(filter), maxHits_(maxHits), out_(out) {}

  // Box2D reports fixtures by their enlarged tree boxes, so the exact TestPoint is still needed.
  // Returning true continues the search; false ends it once out_ holds maxHits_ entries. A
  // collider with several fixtures can be added more than once.
  bool ReportFixture(b2Fixture* fixture) override {
    Collider2D* c = ColliderOf(fixture);
    if (c == nullptr || !filter_.Accepts(c->gameObject().layer(), fixture->IsSensor())) return true;
    if (!fixture->TestPoint(point_)) return true;
    out_.push_back(c);
    return static_cast<int>(out_.size()) < maxHits_;
  }

 private:
  b2Vec2 point_;
  const ContactFilter2D& filter_;
  int maxHits_;
  std::vector<Collider2D*>& out_;
};

// Point query of the query-only tree: the same test as PointCallback's.
class TreePointCallback {
 public:
  TreePointCallback(const b2DynamicTree& tree, PointCallback& callback) : tree_(tree), callback_(callback) {}
  bool QueryCallback(int32 proxyId) {
    const auto* proxy = static_cast<const Collider2D::QueryProxy*>(tree_.GetUserData(proxyId));
    return callback_.ReportFixture(proxy->fixture);
  }

 private:
  const b2DynamicTree& tree_;
  PointCallback& callback_;
};

}  // namespace

// Ray query: every fixture on the ray that passes the filter; the world sorts them afterwards.
class PhysicsWorld::RayCallback final : public b2RayCastCallback {
 public:
  RayCallback(const ContactFilter2D& filter, float length, std::vector<RayCandidate>& out)
      : filter_(filter), length_(length), out_(out) {}

  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = ColliderOf(fixture);
    // -1 makes Box2D ignore this fixture and carry on; 0 would end the whole ray.
    if (c == nullptr || !filter_.Accepts(c->gameObject().layer(), fixture->IsSensor())) return -1.0f;
    RaycastHit2D hit;
    hit.collider = c;
    hit.point = Vec2(point.x, point.y);
    hit.normal = Vec2(normal.x, normal.y);
    hit.fraction = fraction;
    // The ray runs length_ world units, so a fraction of 0.25 on a ray of 20 is a distance of 5.
    hit.distance = fraction * length_;
    out_.push_back({hit, out_.size()});
    return 1.0f;  // keep going without clipping: all hits are wanted, nearest first after sorting
  }

 private:
  const ContactFilter2D& filter_;
  float length_;
  std::vector<RayCandidate>& out_;
};

// Ray query of the query-only tree, as b2World::RayCast does it for its fixtures.
class PhysicsWorld::TreeRayCallback {
 public:
  TreeRayCallback(const b2DynamicTree& tree, RayCallback& callback) : tree_(tree), callback_(callback) {}
  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    const auto* proxy = static_cast<const Collider2D::QueryProxy*>(tree_.GetUserData(proxyId));
    b2RayCastOutput output;
    if (!proxy->fixture->RayCast(&output, input, proxy->child)) return input.maxFraction;
    const float fraction = output.fraction;
    const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
    return callback_.ReportFixture(proxy->fixture, point, output.normal, fraction);
  }

 private:
  const b2DynamicTree& tree_;
  RayCallback& callback_;
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(&scene),
      filter_(std::make_unique<LayerCollisionFilter>()),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))),
      queryTree_(std::make_unique<b2DynamicTree>()) {
  world_->SetContactFilter(filter_.get());
  world_->SetAllowSleeping(false);
}

// Defined here because the unique_ptr members need the full types, which the header only forward
// declares.
PhysicsWorld::~PhysicsWorld() = default;

template <class T>
void PhysicsWorld::AddLive(std::vector<T*>& list, T* item) {
  if (item->liveIndex_ >= 0) return;
  membersChanged_ = true;
  item->liveIndex_ = static_cast<int>(list.size());
  list.push_back(item);
}

template <class T>
void PhysicsWorld::RemoveLive(std::vector<T*>& list, T* item) {
  const int i = item->liveIndex_;
  if (i < 0) return;
  membersChanged_ = true;
  T* last = list.back();
  list[static_cast<std::size_t>(i)] = last;
  last->liveIndex_ = i;
  list.pop_back();
  item->liveIndex_ = -1;
}

// The template bodies exist only in this file while other files call them, so each component type
// kept in a live list needs its pair here.
template void PhysicsWorld::AddLive<Rigidbody2D>(std::vector<Rigidbody2D*>&, Rigidbody2D*);
template void PhysicsWorld::RemoveLive<Rigidbody2D>(std::vector<Rigidbody2D*>&, Rigidbody2D*);
template void PhysicsWorld::AddLive<Collider2D>(std::vector<Collider2D*>&, Collider2D*);
template void PhysicsWorld::RemoveLive<Collider2D>(std::vector<Collider2D*>&, Collider2D*);
template void PhysicsWorld::AddLive<SpringJoint2D>(std::vector<SpringJoint2D*>&, SpringJoint2D*);
template void PhysicsWorld::RemoveLive<SpringJoint2D>(std::vector<SpringJoint2D*>&, SpringJoint2D*);

// --- the step ---------------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  // Query-only colliders take no part in the step.
  SyncFor(0u);
  PreStep(dt);
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  ++stepCount_;
  BreakJoints(dt);
  PostStep();
}

void PhysicsWorld::SyncTransforms() { SyncFor(kAllLayers); }

void PhysicsWorld::SyncFor(std::uint32_t queryLayers) {
  // Queries come in bursts (the collision watch casts a ray per line per frame): with nothing
  // moved, re-layered, added or pending since the last sync, there is nothing to compare, unless
  // this one asks for query-only colliders that the last ones left behind.
  const bool same = Transform::poseChanges() == syncedPoseChanges_ && !membersChanged_ && pendingColliders_.empty() &&
                    pendingJoints_.empty();
  if (same && (queryLayers & ~syncedQueryLayers_) == 0u) return;
  FlushPending();
  for (Rigidbody2D* rb : bodies_) {
    const Transform& t = rb->transform();
    if (t.version() == rb->syncedVersion_) continue;
    rb->syncedVersion_ = t.version();
    const BodyPose pose = BodyPose::Of(t);
    if (!pose.finite()) continue;
    rb->body_->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
    rb->writtenPosition_ = pose.position;
    rb->writtenAngle_ = pose.angle;
  }
  bool rebuild = false;
  for (Collider2D* c : colliders_) {
    // A query-only collider is in no step: it is moved when a query may find it. One that changed
    // layer or parent is looked at now, as it may have to join the stepped world.
    if (c->queryOnly_ && (queryLayers & LayerBit(c->layer_)) == 0u && c->gameObject().layer() == c->layer_ &&
        c->transform().parent() == c->builtParent_) {
      continue;
    }
    if (c->SyncWithTransform()) {
      QueueCollider(c);
      rebuild = true;
    }
  }
  if (rebuild) FlushPending();
  // Read after the work: building and moving bodies may itself touch transforms.
  const std::uint64_t changes = Transform::poseChanges();
  syncedQueryLayers_ = same && changes == syncedPoseChanges_ ? syncedQueryLayers_ | queryLayers : queryLayers;
  syncedPoseChanges_ = changes;
  membersChanged_ = false;
}

void PhysicsWorld::FlushPending() {
  // A nested call returns at once; whatever it wanted built is picked up by the outer call's loop.
  if (flushing_) return;
  flushing_ = true;
  // Colliders first: they set the masses that spring joints derive their stiffness from. Indexes,
  // not iterators: a build may queue more.
  while (!pendingColliders_.empty() || !pendingJoints_.empty()) {
    for (std::size_t i = 0; i < pendingColliders_.size(); ++i) {
      Collider2D* c = pendingColliders_[i];
      // Cleared before Build so that the collider can be queued again during it; a new entry lands
      // at the end and this same loop reaches it.
      c->queued_ = false;
      c->Build();
    }
    pendingColliders_.clear();
    for (std::size_t i = 0; i < pendingJoints_.size(); ++i) {
      SpringJoint2D* j = pendingJoints_[i];
      j->queued_ = false;
      // A joint that cannot be built yet is parked until a body is created. Putting it back in
      // pendingJoints_ could keep the outer loop running forever.
      if (!j->Build()) AddWaitingJoint(j);
    }
    pendingJoints_.clear();
  }
  flushing_ = false;
}

void PhysicsWorld::PreStep(float dt) {
  const float invDt = 1.0f / dt;
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    if (rb->hasMove_) {
      rb->hasMove_ = false;
      const b2Vec2 target(rb->moveTarget_.x, rb->moveTarget_.y);
      const b2Vec2 delta = target - body->GetPosition();
      // Box2D limits a step to b2_maxTranslation; a longer move would fall short, so it is placed.
      if (rb->type_ == RigidbodyType2D::Static || delta.Length() > 0.9f * b2_maxTranslation) {
        body->SetTransform(target, body->GetAngle());
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
      } else {
        // The velocity that covers the distance in exactly one step: 1.5 units at dt 0.02 gives 75
        // units per second.
        body->SetLinearVelocity(invDt * delta);
        // Damping would slow the body and leave it short of the target. While moving_ is set,
        // SetLinearDrag only stores its value; PostStep applies it.
        body->SetLinearDamping(0.0f);
        rb->moving_ = true;
      }
    }
    // Box2D can lock rotation but not single axes, so a frozen axis is held in two halves: its
    // velocity is zeroed here, and PostStep undoes what forces and contacts still add. Coming
    // after the move above, this also strips the frozen part from a move made by velocity.
    if (rb->type_ == RigidbodyType2D::Dynamic &&
        (HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionX) ||
         HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionY))) {
      b2Vec2 v = body->GetLinearVelocity();
      if (HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0.0f;
      if (HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0.0f;
      body->SetLinearVelocity(v);
      const b2Vec2& p = body->GetPosition();
      // Taken anew each step, so a frozen body that was moved through its transform is held at its
      // new place.
      rb->frozenAt_ = Vec2(p.x, p.y);
    }
  }
  for (SpringJoint2D* j : joints_) j->UpdateSpring();
}

void PhysicsWorld::BreakJoints(float dt) {
  const float invDt = 1.0f / dt;
  // Downwards: Release swaps the last joint into the freed place, and that one is done already.
  for (std::size_t i = joints_.size(); i-- > 0;) {
    SpringJoint2D* j = joints_[i];
    // Box2D stores impulses and multiplies them by the inverse step: an impulse of 0.4 at dt 0.02
    // is a force of 20. An infinite breakForce_ fails the finite test below, so such a joint
    // cannot break.
    const b2Vec2 force = j->joint_->GetReactionForce(invDt);
    j->reactionForce_ = Vec2(force.x, force.y);
    if (std::isfinite(j->breakForce_) && force.Length() > j->breakForce_) {
      j->broken_ = true;
      // Takes the joint out of the simulation now, without waiting for the component to be
      // destroyed.
      j->Release();
      scene_->Destroy(j);
    }
  }
}

void PhysicsWorld::PostStep() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    if (rb->moving_) {
      // Arrived: a move replaces the body's motion for its step and leaves it at rest.
      rb->moving_ = false;
      body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
      body->SetLinearDamping(rb->linearDrag_);
    }
    if (rb->type_ == RigidbodyType2D::Dynamic) {
      const bool fx = HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionX);
      const bool fy = HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionY);
      if (fx || fy) {
        b2Vec2 p = body->GetPosition();
        b2Vec2 v = body->GetLinearVelocity();
        if (fx) {
          p.x = rb->frozenAt_.x;
          v.x = 0.0f;
        }
        if (fy) {
          p.y = rb->frozenAt_.y;
          v.y = 0.0f;
        }
        // Example: frozen on X at 3, a body pushed to (3.02, 1.1) goes back to (3, 1.1).
        // SetTransform also updates the fixtures' tree boxes, so it is skipped when nothing
        // drifted.
        if (p != body->GetPosition()) body->SetTransform(p, body->GetAngle());
        body->SetLinearVelocity(v);
      }
    }
    // Must follow the corrections above, or the transform would receive the drifted position.
    rb->WriteBack();
  }
}

// --- bookkeeping ------------------------------------------------------------------------------------

void PhysicsWorld::QueueCollider(Collider2D* collider) {
  // Unwanted colliders are dropped silently, so DestroyBody can offer all of its colliders without
  // sorting out which ones are going away too.
  if (collider->queued_ || !collider->Wanted()) return;
  collider->queued_ = true;
  pendingColliders_.push_back(collider);
}

void PhysicsWorld::UnqueueCollider(Collider2D* collider) {
  if (!collider->queued_) return;
  collider->queued_ = false;
  // The queue holds raw pointers, so a collider must be taken out before it is destroyed.
  pendingColliders_.erase(std::remove(pendingColliders_.begin(), pendingColliders_.end(), collider),
                          pendingColliders_.end());
}

void PhysicsWorld::QueueJoint(SpringJoint2D* joint) {
  if (joint->queued_) return;
  joint->queued_ = true;
  pendingJoints_.push_back(joint);
}

void PhysicsWorld::UnqueueJoint(SpringJoint2D* joint) {
  if (!joint->queued_) return;
  joint->queued_ = false;
  pendingJoints_.erase(std::remove(pendingJoints_.begin(), pendingJoints_.end(), joint), pendingJoints_.end());
}

void PhysicsWorld::AddWaitingJoint(SpringJoint2D* joint) {
  if (joint->waiting_) return;
  joint->waiting_ = true;
  waitingJoints_.push_back(joint);
}

void PhysicsWorld::RemoveWaitingJoint(SpringJoint2D* joint) {
  if (!joint->waiting_) return;
  joint->waiting_ = false;
  waitingJoints_.erase(std::remove(waitingJoints_.begin(), waitingJoints_.end(), joint), waitingJoints_.end());
}

// Retries every waiting joint, whichever body appeared; those that still fail return to the
// waiting list in FlushPending.
void PhysicsWorld::OnBodyCreated() {
  for (SpringJoint2D* j : waitingJoints_) {
    // The flag is cleared by hand and the list emptied at the end, because RemoveWaitingJoint
    // would erase from the vector being walked.
    j->waiting_ = false;
    QueueJoint(j);
  }
  waitingJoints_.clear();
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (!filter_->Set(a, b, collide)) {
    DebugLog("SetLayerCollision: layers " + std::to_string(a) + " and " + std::to_string(b) +
             " are not both within 0 to 31; ignored.");
    return;
  }
  RefilterAll();
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const { return filter_->Get(a, b); }

void PhysicsWorld::RefilterAll() {
  for (Collider2D* c : colliders_) {
    for (b2Fixture* f : c->fixtures_) f->Refilter();
    // A collider that may touch something now, or nothing any more, moves in or out of the world.
    if (c->ownBody_ != nullptr && QueryOnlyLayer(c->cachedLayer()) != c->queryOnly_) QueueCollider(c);
  }
}

bool PhysicsWorld::QueryOnlyLayer(int layer) const {
  for (int other = 0; other < LayerCollisionFilter::kLayerCount; ++other) {
    if (filter_->Get(layer, other)) return false;
  }
  return true;
}

int PhysicsWorld::bodyCount() const { return world_->GetBodyCount(); }
int PhysicsWorld::jointCount() const { return world_->GetJointCount(); }

// --- queries ----------------------------------------------------------------------------------------

void PhysicsWorld::CollectAtPoint(Vec2 point, const ContactFilter2D& filter, int maxHits,
                                  std::vector<Collider2D*>& out) {
  const b2Vec2 p(point.x, point.y);
  PointCallback callback(p, filter, maxHits, out);
  b2AABB box;
  box.lowerBound = p;
  box.upperBound = p;
  world_->QueryAABB(&callback, box);
  if (static_cast<int>(out.size()) < maxHits) {
    TreePointCallback treeCallback(*queryTree_, callback);
    queryTree_->Query(&treeCallback, box);
  }
}

int PhysicsWorld::OverlapPoint(Vec2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& results,
                               int maxHits) {
  results.clear();
  if (maxHits <= 0 || !Finite(point)) return 0;
  SyncFor(LayersOf(filter));
  // All of them, put in creation order, and only then cut: which hits are kept must not depend on
  // the order in which Box2D's tree happens to report them.
  CollectAtPoint(point, filter, INT_MAX, results);
  std::sort(results.begin(), results.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->creationOrder() < b->creationOrder(); });
  results.erase(std::unique(results.begin(), results.end()), results.end());
  if (static_cast<int>(results.size()) > maxHits) results.resize(static_cast<std::size_t>(maxHits));
  return static_cast<int>(results.size());
}

std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vec2 point, const ContactFilter2D& filter, int maxHits) {
  std::vector<Collider2D*> out;
  OverlapPoint(point, filter, out, maxHits);
  return out;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vec2 point, std::uint32_t layerMask, int maxHits) {
  return OverlapPoint(point, ContactFilter2D::Layers(layerMask, true), maxHits);
}

int PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, const ContactFilter2D& filter,
                          std::vector<RaycastHit2D>& results, int maxHits) {
  results.clear();
  if (maxHits <= 0 || !Finite(origin) || !Finite(direction) || std::isnan(distance)) return 0;
  SyncFor(LayersOf(filter));
  const float length = std::clamp(distance, 0.0f, kMaxRayDistance);
  // Scaled by the larger component first, so neither a tiny nor a huge direction over- or underflows.
  const float largest = std::max(std::fabs(direction.x), std::fabs(direction.y));
  const Vec2 dir = largest > 0.0f ? glm::normalize(direction / largest) : Vec2(0.0f);

  // Box2D reports no shape that contains the ray's start; those come first, at distance 0.
  rayScratch_.clear();
  pointScratch_.clear();
  CollectAtPoint(origin, filter, INT_MAX, pointScratch_);
  for (Collider2D* c : pointScratch_) {
    RaycastHit2D hit;
    hit.collider = c;
    hit.point = origin;
    hit.normal = -dir;
    rayScratch_.push_back({hit, rayScratch_.size()});
  }
  const b2Vec2 p1(origin.x, origin.y);
  const b2Vec2 p2(origin.x + dir.x * length, origin.y + dir.y * length);
  if ((p2 - p1).LengthSquared() > 0.0f) {
    RayCallback callback(filter, length, rayScratch_);
    world_->RayCast(&callback, p1, p2);
    TreeRayCallback treeCallback(*queryTree_, callback);
    b2RayCastInput input;
    input.p1 = p1;
    input.p2 = p2;
    input.maxFraction = 1.0f;
    queryTree_->RayCast(&treeCallback, input);
  }

  // Nearest first; equal distances keep the order found (the starts-inside hits lead).
  std::sort(rayScratch_.begin(), rayScratch_.end(), [](const RayCandidate& a, const RayCandidate& b) {
    return a.hit.distance < b.hit.distance || (a.hit.distance == b.hit.distance && a.order < b.order);
  });
  // One hit per collider: an edge collider's segments are separate fixtures.
  const std::uint64_t stamp = ++queryStamp_;
  for (const RayCandidate& candidate : rayScratch_) {
    Collider2D* c = candidate.hit.collider;
    if (c->queryStamp_ == stamp) continue;
    c->queryStamp_ = stamp;
    results.push_back(candidate.hit);
    results.back().rigidbody = c->rigidbody_;
    if (static_cast<int>(results.size()) >= maxHits) break;
  }
  return static_cast<int>(results.size());
}

std::vector<RaycastHit2D> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance,
                                                const ContactFilter2D& filter, int maxHits) {
  std::vector<RaycastHit2D> out;
  Raycast(origin, direction, distance, filter, out, maxHits);
  return out;
}

std::vector<RaycastHit2D> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask,
                                                int maxHits) {
  return Raycast(origin, direction, distance, ContactFilter2D::Layers(layerMask, true), maxHits);
}

}  // namespace engine
