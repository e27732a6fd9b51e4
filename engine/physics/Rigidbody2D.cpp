#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/BodyPose.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SpringJoint2D.h"

namespace engine {

namespace {

// Smaller masses make Box2D's inverse mass overflow.
constexpr float kMinMass = 1.0e-9f;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

b2BodyType ToBox2D(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

float NonNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (world_ != nullptr) DestroyBody();
}

void Rigidbody2D::OnAttached() { world_ = &scene().physics(); }

void Rigidbody2D::OnEnable() { CreateBody(); }

void Rigidbody2D::OnDisable() { DestroyBody(); }

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == type_) return;
  type_ = type;
  if (body_ == nullptr) return;
  body_->SetType(ToBox2D(type));
  ApplyMass();
}

void Rigidbody2D::SetMass(float mass) {
  mass_ = (std::isfinite(mass) && mass > 0.0f) ? std::max(mass, kMinMass) : 1.0f;
  ApplyMass();
}

void Rigidbody2D::SetLinearDrag(float drag) {
  linearDrag_ = NonNegative(drag);
  if (body_ != nullptr && !moving_) body_->SetLinearDamping(linearDrag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = NonNegative(drag);
  if (body_ != nullptr) body_->SetAngularDamping(angularDrag_);
}

Vec2 Rigidbody2D::velocity() const {
  if (body_ == nullptr) return velocity_;
  const b2Vec2& v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  if (!Finite(velocity)) return;
  velocity_ = velocity;
  if (body_ != nullptr) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::angularVelocity() const {
  if (body_ == nullptr) return angularVelocity_;
  return glm::degrees(body_->GetAngularVelocity());
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) return;
  // Box2D's fixed rotation only drops the inertia: a spin set afterwards would still turn the body.
  if (HasConstraint(constraints_, RigidbodyConstraints2D::FreezeRotation)) degreesPerSecond = 0.0f;
  angularVelocity_ = degreesPerSecond;
  if (body_ != nullptr) body_->SetAngularVelocity(glm::radians(degreesPerSecond));
}

Vec2 Rigidbody2D::position() const {
  if (body_ == nullptr) return BodyPose::Of(transform()).position;
  const b2Vec2& p = body_->GetPosition();
  return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vec2 position) {
  if (!Finite(position)) return;
  if (body_ == nullptr) {
    const Vec3 at = transform().position();
    transform().SetPosition(Vec3(position.x, position.y, at.z));
    return;
  }
  body_->SetTransform(b2Vec2(position.x, position.y), body_->GetAngle());
  WriteBack();
}

float Rigidbody2D::rotation() const {
  return glm::degrees(body_ != nullptr ? body_->GetAngle() : BodyPose::Of(transform()).angle);
}

void Rigidbody2D::MovePosition(Vec2 target) {
  if (!Finite(target)) return;
  hasMove_ = true;
  moveTarget_ = target;
}

void Rigidbody2D::AddForce(Vec2 force) {
  if (!Finite(force)) return;
  if (body_ == nullptr) {
    pendingForce_ += force;
    return;
  }
  body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
  const bool wasFixed = HasConstraint(constraints_, RigidbodyConstraints2D::FreezeRotation);
  constraints_ = constraints;
  const bool fixed = HasConstraint(constraints_, RigidbodyConstraints2D::FreezeRotation);
  if (body_ != nullptr && fixed != wasFixed) {
    body_->SetFixedRotation(fixed);
    ApplyMass();
  }
}

void Rigidbody2D::CreateBody() {
  if (body_ != nullptr || world_ == nullptr) return;
  BodyPose pose = BodyPose::Of(transform());
  if (!pose.finite()) {
    DebugLog("Rigidbody2D on '" + gameObject().name() + "' has a transform that is not finite; placed at the origin.");
    pose = BodyPose{};
  }
  b2BodyDef def;
  def.type = ToBox2D(type_);
  def.position.Set(pose.position.x, pose.position.y);
  def.angle = pose.angle;
  def.linearVelocity.Set(velocity_.x, velocity_.y);
  def.angularVelocity = glm::radians(angularVelocity_);
  def.linearDamping = linearDrag_;
  def.angularDamping = angularDrag_;
  def.allowSleep = false;  // the board must react to every drag at once
  def.awake = true;
  def.fixedRotation = HasConstraint(constraints_, RigidbodyConstraints2D::FreezeRotation);
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  body_ = world_->b2().CreateBody(&def);
  world_->AddLive(world_->bodies_, this);
  writtenPosition_ = pose.position;
  writtenAngle_ = pose.angle;
  syncedVersion_ = transform().version();
  ApplyMass();
  if (pendingForce_ != Vec2(0.0f)) {
    body_->ApplyForceToCenter(b2Vec2(pendingForce_.x, pendingForce_.y), true);
    pendingForce_ = Vec2(0.0f);
  }
  // Colliders at or below this object that sit elsewhere now belong here; they move at the next sync.
  for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>()) world_->QueueCollider(c);
  world_->OnBodyCreated();
}

void Rigidbody2D::DestroyBody() {
  if (body_ == nullptr) return;
  velocity_ = velocity();
  angularVelocity_ = angularVelocity();
  // Joints go first: Box2D would free them with the body and leave the joint components dangling.
  while (!joints_.empty()) {
    SpringJoint2D* joint = joints_.back();
    joint->Release();
    if (joint->Wanted()) world_->AddWaitingJoint(joint);
  }
  for (Collider2D* c : colliders_) {
    c->fixtures_.clear();  // freed with the body below
    c->rigidbody_ = nullptr;
    world_->RemoveLive(world_->colliders_, c);
    world_->QueueCollider(c);  // onto another body or its own static one, unless it goes too
  }
  colliders_.clear();
  world_->RemoveLive(world_->bodies_, this);
  world_->b2().DestroyBody(body_);
  body_ = nullptr;
  hasMove_ = false;
  moving_ = false;
}

void Rigidbody2D::ApplyMass() {
  if (body_ == nullptr || type_ != RigidbodyType2D::Dynamic) return;
  // Fixtures have density 0, so Box2D never derives a mass itself; the shapes only give the centre
  // and the inertia, scaled to our mass. Summed in double: a small shape far from the body's origin
  // would otherwise lose its own inertia to rounding, and Box2D asserts on an inertia of 0 or less.
  double area = 0.0;
  double cx = 0.0;
  double cy = 0.0;
  double inertia = 0.0;
  for (b2Fixture* f = body_->GetFixtureList(); f != nullptr; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    b2MassData md;
    f->GetShape()->ComputeMass(&md, 1.0f);
    area += md.mass;
    cx += static_cast<double>(md.mass) * md.center.x;
    cy += static_cast<double>(md.mass) * md.center.y;
    inertia += md.I;
  }
  b2MassData out;
  out.mass = mass_;
  out.center.SetZero();
  out.I = 0.0f;
  if (area > 0.0 && std::isfinite(area) && std::isfinite(inertia)) {
    cx /= area;
    cy /= area;
    const double offset2 = cx * cx + cy * cy;
    const double own = (inertia - area * offset2) * (mass_ / area);  // about the centre of mass
    const double carried = mass_ * offset2;
    out.center.Set(static_cast<float>(cx), static_cast<float>(cy));
    // Box2D subtracts `carried` again in float: keep an inertia only when it survives that.
    const double total = own + carried;
    if (own > 1.0e-5 * carried && own > 1.0e-30 && std::isfinite(total) && total < 1.0e30) {
      out.I = static_cast<float>(total);
    }
  }
  body_->SetMassData(&out);
}

void Rigidbody2D::WriteBack() {
  const b2Vec2& p = body_->GetPosition();
  const float angle = body_->GetAngle();
  const bool moved = p.x != writtenPosition_.x || p.y != writtenPosition_.y;
  const bool turned = angle != writtenAngle_;
  if (!moved && !turned) return;
  Transform& t = transform();
  const std::uint64_t before = t.version();
  if (moved) {
    const Vec3 at = t.position();
    t.SetPosition(Vec3(p.x, p.y, at.z));
    writtenPosition_ = Vec2(p.x, p.y);
  }
  if (turned) {
    t.SetRotation(glm::angleAxis(angle, Vec3(0.0f, 0.0f, 1.0f)));
    writtenAngle_ = angle;
  }
  syncedVersion_ = t.version();
  // Our own write changes nothing a collider on this object was built from: spare it the check.
  for (Collider2D* c : colliders_) {
    if (c->builtVersion_ == before && &c->gameObject() == &gameObject()) c->builtVersion_ = syncedVersion_;
  }
}

}  // namespace engine
