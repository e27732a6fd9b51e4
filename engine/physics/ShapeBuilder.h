// Turns a collider's shapes, given in its object's local space, into Box2D fixtures on the body the
// collider sits on: the frame maps local points into the body's space with the world scale baked in.
#pragma once

#include <vector>

#include "engine/Math.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Collider2D;

/// A 2D affine map: local point p goes to x * p.x + y * p.y + t.
struct ShapeFrame {
  Vec2 x{1.0f, 0.0f};
  Vec2 y{0.0f, 1.0f};
  Vec2 t{0.0f, 0.0f};

  Vec2 Map(Vec2 p) const { return x * p.x + y * p.y + t; }
  /// True when both frames map every point to within `tolerance` of each other (unit square).
  bool Near(const ShapeFrame& o, float tolerance) const;
};

class ShapeBuilder {
 public:
  /// Smallest half extent or radius of a shape: Box2D's mass and contact code needs some area.
  static constexpr float kMinExtent = 0.005f;

  ShapeBuilder(b2Body& body, Collider2D& collider, const ShapeFrame& frame, bool isTrigger,
               std::vector<b2Fixture*>& out);

  /// A circle; its radius grows with the larger of the two scale factors.
  void AddCircle(Vec2 centre, float radius);
  /// An axis-aligned box in local space, `size` wide and high. A positive edge radius grows it by
  /// that much on every side (in world units; the corners stay square).
  void AddBox(Vec2 centre, Vec2 size, float edgeRadius);
  /// One two-sided segment with a rounded skin of `edgeRadius` world units (not scaled). A segment
  /// shorter than kMinExtent is left out. Rays ignore the skin.
  void AddEdge(Vec2 a, Vec2 b, float edgeRadius);

 private:
  void Add(const b2Shape& shape);

  b2Body* body_;
  Collider2D* collider_;
  ShapeFrame frame_;
  bool isTrigger_;
  std::vector<b2Fixture*>* out_;
};

}  // namespace engine
