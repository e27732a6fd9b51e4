/*
 * Keeps one Box2D distance joint in step with the component's settings. Setters that shape the
 * joint store the value and queue the component instead of touching Box2D; Build later discards
 * the old joint and makes a new one from the stored values. Release undoes Build, and Rigidbody2D
 * also calls it before destroying a body, so bodyA_ and bodyB_ stay usable as long as joint_ is
 * set.
 */
#include "engine/physics/SpringJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

SpringJoint2D::~SpringJoint2D() {
  if (world_ == nullptr) return;
  world_->UnqueueJoint(this);
  world_->RemoveWaitingJoint(this);
  Release();
}

void SpringJoint2D::OnAttached() { world_ = &scene().physics(); }

void SpringJoint2D::OnEnable() {
  enabledInWorld_ = true;
  MarkDirty();
}

void SpringJoint2D::OnDisable() {
  enabledInWorld_ = false;
  world_->UnqueueJoint(this);
  world_->RemoveWaitingJoint(this);
  Release();
}

void SpringJoint2D::SetConnectedBody(Rigidbody2D* body) {
  if (body == connectedBody_.get()) return;
  connectedBody_ = body;
  MarkDirty();
}

void SpringJoint2D::SetDistance(float distance) {
  if (!std::isfinite(distance)) return;
  distance_ = std::max(distance, 0.0f);
  MarkDirty();
}

void SpringJoint2D::SetFrequency(float hertz) {
  if (!std::isfinite(hertz)) return;
  frequency_ = std::max(hertz, 0.0f);
  MarkDirty();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
  if (!std::isfinite(ratio)) return;
  dampingRatio_ = std::max(ratio, 0.0f);
  MarkDirty();
}

void SpringJoint2D::SetBreakForce(float force) {
  // Infinity is accepted and means unbreakable. The Box2D joint doesn't hold this value, so no
  // rebuild is needed.
  if (std::isnan(force)) return;
  breakForce_ = force;
}

void SpringJoint2D::SetEnableCollision(bool value) {
  if (value == enableCollision_) return;
  enableCollision_ = value;
  MarkDirty();
}

bool SpringJoint2D::Wanted() const { return enabledInWorld_ && !broken_ && !gameObject().destroying(); }

void SpringJoint2D::MarkDirty() {
  // While disabled, setters only store their values; OnEnable queues the build that reads them.
  if (world_ == nullptr || !enabledInWorld_) return;
  world_->RemoveWaitingJoint(this);
  world_->QueueJoint(this);
}

bool SpringJoint2D::Build() {
  Release();
  // True means there is no body to wait for, not that a joint exists.
  if (!Wanted()) return true;
  Rigidbody2D* a = gameObject().GetComponent<Rigidbody2D>();
  Rigidbody2D* b = connectedBody_.get();
  if (a == nullptr || b == nullptr || a->body_ == nullptr || b->body_ == nullptr) return false;
  if (a == b) {
    DebugLog("SpringJoint2D on '" + gameObject().name() + "' is connected to its own body; no joint made.");
    return true;
  }
  b2DistanceJointDef def;
  def.bodyA = a->body_;
  def.bodyB = b->body_;
  // Zero anchors are the body origins, which differ from the centres of mass when colliders sit
  // off-centre.
  def.localAnchorA.SetZero();
  def.localAnchorB.SetZero();
  def.collideConnected = enableCollision_;
  def.length = distance_;
  if (frequency_ > 0.0f) {
    def.minLength = 0.0f;
    def.maxLength = FLT_MAX;
    // Stiffness is reduced mass times angular frequency squared: two bodies of mass 2 at 1 Hz give
    // 1 * (2 * pi)^2, about 39.5.
    b2LinearStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, a->body_, b->body_);
  } else {
    // Equal limits: Box2D solves the joint as a rigid rod whatever its stiffness.
    def.minLength = distance_;
    def.maxLength = distance_;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
  }
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  joint_ = world_->b2().CreateJoint(&def);
  bodyA_ = a;
  bodyB_ = b;
  // Listed on both bodies, so whichever goes first can release the joint.
  a->joints_.push_back(this);
  b->joints_.push_back(this);
  world_->AddLive(world_->joints_, this);
  return true;
}

void SpringJoint2D::Release() {
  if (joint_ == nullptr) return;
  world_->b2().DestroyJoint(joint_);
  joint_ = nullptr;
  // Rigidbody2D::DestroyBody loops until its joints_ is empty, so this removal is what ends that
  // loop.
  for (Rigidbody2D* rb : {bodyA_, bodyB_}) {
    auto& list = rb->joints_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  bodyA_ = nullptr;
  bodyB_ = nullptr;
  world_->RemoveLive(world_->joints_, this);
  reactionForce_ = Vec2(0.0f);
}

void SpringJoint2D::UpdateSpring() {
  if (joint_ == nullptr || frequency_ <= 0.0f) return;
  // The stiffness Box2D wants is in N/m: it follows the bodies' masses, which the game changes.
  float stiffness = 0.0f;
  float damping = 0.0f;
  b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, bodyA_->body_, bodyB_->body_);
  auto* joint = static_cast<b2DistanceJoint*>(joint_);
  // Changed in place, so a new mass needs no rebuild.
  joint->SetStiffness(stiffness);
  joint->SetDamping(damping);
}

}  // namespace engine
