/*
 * Keeps a collider's Box2D fixtures in step with its object. Enabling the collider or changing its
 * shape only queues it with the world. Build then drops the old fixtures, picks the nearest live
 * rigidbody or makes a static body, and lets the subclass add its shapes. It also records the
 * layer, transform version, parent and frame it used. SyncWithTransform compares against that
 * record to choose between doing nothing, moving the own body and asking for a rebuild.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/BodyPose.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
// Float noise of re-deriving a child's frame after its body moved stays far below this.
constexpr float kFrameTolerance = 1.0e-4f;
}  // namespace

// Without a world the collider was never attached and has nothing to undo. Otherwise it must leave
// both the queue and the live list, which hold plain pointers to it.
Collider2D::~Collider2D() {
  if (world_ == nullptr) return;
  world_->UnqueueCollider(this);
  DropFixtures(true);
}

void Collider2D::OnAttached() {
  world_ = &scene().physics();
  layer_ = gameObject().layer();
}

void Collider2D::OnEnable() {
  enabledInWorld_ = true;
  world_->QueueCollider(this);
}

void Collider2D::OnDisable() {
  enabledInWorld_ = false;
  world_->UnqueueCollider(this);
  DropFixtures(true);
}

void Collider2D::SetIsTrigger(bool value) {
  if (value == isTrigger_) return;
  isTrigger_ = value;
  MarkShapeDirty();
}

void Collider2D::SetOffset(Vec2 value) {
  if (value == offset_) return;
  offset_ = value;
  MarkShapeDirty();
}

// A disabled collider is not queued: OnEnable queues it later, and Build reads the properties as
// they are then.
void Collider2D::MarkShapeDirty() {
  if (world_ != nullptr && enabledInWorld_) world_->QueueCollider(this);
}

// A waiting build may still change the body, so pending work is flushed before answering.
Rigidbody2D* Collider2D::attachedRigidbody() {
  if (queued_) world_->FlushPending();
  return rigidbody_;
}

bool Collider2D::OverlapPoint(Vec2 point) {
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
  world_->SyncTransforms();
  const b2Vec2 p(point.x, point.y);
  return std::any_of(fixtures_.begin(), fixtures_.end(), [&p](const b2Fixture* f) { return f->TestPoint(p); });
}

bool Collider2D::Wanted() const { return enabledInWorld_ && !gameObject().destroying(); }

Rigidbody2D* Collider2D::FindBody() const {
  // The nearest body that is in the world; a Rigidbody2D that is switched off is passed over.
  for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
    Rigidbody2D* rb = t->gameObject().GetComponent<Rigidbody2D>();
    if (rb != nullptr && rb->body_ != nullptr) return rb;
  }
  return nullptr;
}

ShapeFrame Collider2D::FrameIn(const Rigidbody2D* rb) const {
  ShapeFrame frame;
  if (rb == nullptr || &rb->gameObject() == &gameObject()) {
    // The body has this object's position and turn, so only the scale is left to bake in.
    const Vec3 s = transform().lossyScale();
    frame.x = Vec2(s.x, 0.0f);
    frame.y = Vec2(0.0f, s.y);
    return frame;
  }
  // The object's world axes and origin are turned back by the body's angle. With the body at (3,
  // 0) turned 90 degrees and the object at (3, 2), the offset (0, 2) becomes t = (2, 0).
  const Mat4& m = transform().localToWorldMatrix();
  const BodyPose pose = BodyPose::Of(rb->transform());
  const float c = std::cos(-pose.angle);
  const float s = std::sin(-pose.angle);
  auto toBody = [c, s](Vec2 v) { return Vec2(c * v.x - s * v.y, s * v.x + c * v.y); };
  frame.x = toBody(Vec2(m[0]));
  frame.y = toBody(Vec2(m[1]));
  frame.t = toBody(Vec2(m[3]) - pose.position);
  return frame;
}

void Collider2D::Build() {
  // Remembered because DropFixtures clears rigidbody_. The mass refresh is held back there, so a
  // collider returning to the same body has its mass applied once, after the new shapes exist.
  Rigidbody2D* old = rigidbody_;
  DropFixtures(false);
  if (!Wanted()) {
    if (old != nullptr) old->ApplyMass();
    return;
  }
  Rigidbody2D* rb = FindBody();
  if (old != nullptr && old != rb) old->ApplyMass();

  b2Body* body = nullptr;
  if (rb != nullptr) {
    body = rb->body_;
    rigidbody_ = rb;
    rb->colliders_.push_back(this);
  } else {
    BodyPose pose = BodyPose::Of(transform());
    if (!pose.finite()) {
      DebugLog("Collider on '" + gameObject().name() + "' has a transform that is not finite; placed at the origin.");
      pose = BodyPose{};
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = pose.angle;
    queryOnly_ = world_->QueryOnlyLayer(gameObject().layer());
    def.enabled = !queryOnly_;  // a disabled body has no proxies in the broad-phase
    ownBody_ = world_->b2().CreateBody(&def);
    body = ownBody_;
  }
  const ShapeFrame frame = FrameIn(rb);
  ShapeBuilder builder(*body, *this, frame, isTrigger_, fixtures_);
  BuildShapes(builder);
  if (rb != nullptr) rb->ApplyMass();
  // Must follow BuildShapes, since the proxies are made from the finished fixtures.
  if (ownBody_ != nullptr && queryOnly_) AddQueryProxies();

  world_->AddLive(world_->colliders_, this);
  layer_ = gameObject().layer();
  builtVersion_ = transform().version();
  builtParent_ = transform().parent();
  builtFrame_ = frame;
}

void Collider2D::DropFixtures(bool refreshMass) {
  if (rigidbody_ != nullptr) {
    // A rigidbody that no longer has a Box2D body leaves nothing to destroy; the fixture pointers
    // are just forgotten below.
    if (rigidbody_->body_ != nullptr) {
      for (b2Fixture* f : fixtures_) rigidbody_->body_->DestroyFixture(f);
    }
    auto& list = rigidbody_->colliders_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (refreshMass) rigidbody_->ApplyMass();
    rigidbody_ = nullptr;
  }
  // Goes before DestroyBody, because the tree's entries point at fixtures that are freed with the
  // body.
  RemoveQueryProxies();
  if (ownBody_ != nullptr) {
    world_->b2().DestroyBody(ownBody_);  // takes its fixtures along
    ownBody_ = nullptr;
  }
  queryOnly_ = false;
  fixtures_.clear();
  if (liveIndex_ >= 0) world_->RemoveLive(world_->colliders_, this);
}

bool Collider2D::SyncWithTransform() {
  const int layer = gameObject().layer();
  if (layer != layer_) {
    layer_ = layer;
    // Box2D keeps existing contacts until told to filter them again.
    for (b2Fixture* f : fixtures_) f->Refilter();
    // Into the stepped world, or out of it.
    if (ownBody_ != nullptr && world_->QueryOnlyLayer(layer) != queryOnly_) return true;
  }
  const Transform& t = transform();
  if (t.version() == builtVersion_) return false;
  builtVersion_ = t.version();
  if (t.parent() != builtParent_) return true;  // may belong to another body now

  const ShapeFrame frame = FrameIn(rigidbody_);
  // Body and child move together, so only a change relative to the body matters. builtFrame_ is
  // left as it was, so slow creep adds up against the built shapes until it passes the tolerance.
  if (rigidbody_ != nullptr && &rigidbody_->gameObject() != &gameObject()) {
    return !frame.Near(builtFrame_, kFrameTolerance);
  }
  if (frame.x != builtFrame_.x || frame.y != builtFrame_.y) return true;  // the scale changed
  if (ownBody_ != nullptr) {
    const BodyPose pose = BodyPose::Of(t);
    const b2Vec2& at = ownBody_->GetPosition();
    if (pose.finite() && (at.x != pose.position.x || at.y != pose.position.y || ownBody_->GetAngle() != pose.angle)) {
      // A copy is needed because `at` refers to the body's own position, which SetTransform
      // overwrites; the displacement would come out as zero. Moving from (1, 0) to (4, 0) gives
      // (3, 0).
      const b2Vec2 from = at;
      ownBody_->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
      if (queryOnly_) MoveQueryProxies(ownBody_->GetPosition() - from);
    }
  }
  return false;
}

void Collider2D::AddQueryProxies() {
  RemoveQueryProxies();
  std::size_t count = 0;
  // A chain shape has one child per edge, so a chain of 5 points needs 4 proxies; a circle or
  // polygon needs one.
  for (const b2Fixture* f : fixtures_) count += static_cast<std::size_t>(f->GetShape()->GetChildCount());
  // The tree keeps pointers to the entries: the vector must not grow once they are handed out.
  queryProxies_.reserve(count);
  b2DynamicTree& tree = world_->queryTree();
  const b2Transform& xf = ownBody_->GetTransform();
  for (b2Fixture* f : fixtures_) {
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, xf, child);
      // The id starts at -1 because CreateProxy needs the entry's final address before it can
      // return one.
      QueryProxy& proxy = queryProxies_.emplace_back(QueryProxy{f, child, -1});
      proxy.id = tree.CreateProxy(box, &proxy);
    }
  }
}

// Call after the body has its new transform, from which the boxes are computed. Proxy ids stay the
// same.
void Collider2D::MoveQueryProxies(b2Vec2 displacement) {
  b2DynamicTree& tree = world_->queryTree();
  const b2Transform& xf = ownBody_->GetTransform();
  for (const QueryProxy& proxy : queryProxies_) {
    b2AABB box;
    proxy.fixture->GetShape()->ComputeAABB(&box, xf, proxy.child);
    tree.MoveProxy(proxy.id, box, displacement);
  }
}

void Collider2D::RemoveQueryProxies() {
  if (queryProxies_.empty()) return;
  b2DynamicTree& tree = world_->queryTree();
  for (const QueryProxy& proxy : queryProxies_) tree.DestroyProxy(proxy.id);
  queryProxies_.clear();
}

}  // namespace engine
