#include "engine/physics/ShapeBuilder.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Collider2D.h"

namespace engine {

namespace {

// Colliders of the game have no friction setting; this is the usual engine default.
constexpr float kFriction = 0.4f;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A shape far from the body's origin needs extents well above the float spacing at that distance,
// or Box2D's polygon code sees a degenerate shape and asserts.
float MinExtentAt(Vec2 centre) {
  return std::max(ShapeBuilder::kMinExtent, 1.0e-4f * std::max(std::fabs(centre.x), std::fabs(centre.y)));
}

}  // namespace

bool ShapeFrame::Near(const ShapeFrame& o, float tolerance) const {
  auto close = [tolerance](Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance; };
  return close(x, o.x) && close(y, o.y) && close(t, o.t);
}

ShapeBuilder::ShapeBuilder(b2Body& body, Collider2D& collider, const ShapeFrame& frame, bool isTrigger,
                           std::vector<b2Fixture*>& out)
    : body_(&body), collider_(&collider), frame_(frame), isTrigger_(isTrigger), out_(&out) {}

void ShapeBuilder::AddCircle(Vec2 centre, float radius) {
  const Vec2 c = frame_.Map(centre);
  const float scale = std::max(glm::length(frame_.x), glm::length(frame_.y));
  const float r = std::fabs(radius) * scale;
  if (!Finite(c) || !std::isfinite(r)) {
    DebugLog("Circle collider on '" + collider_->gameObject().name() + "' has no finite size; left out.");
    return;
  }
  b2CircleShape shape;
  shape.m_p.Set(c.x, c.y);
  shape.m_radius = std::max(r, MinExtentAt(c));
  Add(shape);
}

void ShapeBuilder::AddBox(Vec2 centre, Vec2 size, float edgeRadius) {
  const Vec2 c = frame_.Map(centre);
  const float grow = std::isfinite(edgeRadius) ? std::max(edgeRadius, 0.0f) : 0.0f;
  float hx = glm::length(frame_.x) * std::fabs(size.x) * 0.5f + grow;
  float hy = glm::length(frame_.y) * std::fabs(size.y) * 0.5f + grow;
  // The box turns with the frame's x axis; a skewed frame (a rotated child under a non-uniformly
  // scaled parent) keeps only the lengths of its axes.
  const Vec2 axis = glm::length(frame_.x) > 0.0f ? frame_.x : Vec2(frame_.y.y, -frame_.y.x);
  const float angle = std::atan2(axis.y, axis.x);
  if (!Finite(c) || !std::isfinite(hx) || !std::isfinite(hy) || !std::isfinite(angle)) {
    DebugLog("Box collider on '" + collider_->gameObject().name() + "' has no finite size; left out.");
    return;
  }
  const float least = MinExtentAt(c);
  hx = std::max(hx, least);
  hy = std::max(hy, least);
  b2PolygonShape shape;
  shape.SetAsBox(hx, hy, b2Vec2(c.x, c.y), angle);
  Add(shape);
}

void ShapeBuilder::AddEdge(Vec2 a, Vec2 b, float edgeRadius) {
  const Vec2 pa = frame_.Map(a);
  const Vec2 pb = frame_.Map(b);
  if (!Finite(pa) || !Finite(pb)) {
    DebugLog("Edge collider on '" + collider_->gameObject().name() + "' has a point that is not finite; left out.");
    return;
  }
  const Vec2 mid = (pa + pb) * 0.5f;
  if (glm::length(pb - pa) < MinExtentAt(mid)) return;
  b2EdgeShape shape;
  shape.SetTwoSided(b2Vec2(pa.x, pa.y), b2Vec2(pb.x, pb.y));
  shape.m_radius = std::isfinite(edgeRadius) ? std::max(edgeRadius, 0.0f) : 0.0f;
  Add(shape);
}

void ShapeBuilder::Add(const b2Shape& shape) {
  b2FixtureDef def;
  def.shape = &shape;
  // Mass comes from Rigidbody2D::mass alone (see Rigidbody2D::ApplyMass); density 0 also keeps
  // Box2D from recomputing it on every fixture change.
  def.density = 0.0f;
  def.friction = kFriction;
  def.restitution = 0.0f;
  def.isSensor = isTrigger_;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(collider_);
  out_->push_back(body_->CreateFixture(&def));
}

}  // namespace engine
