// An edge collider: an open polyline through `points` (object-local, scaled with the object), each
// segment two-sided, with a rounded skin of `edgeRadius` world units. Rays ignore the skin.
#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D final : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  /// Fewer than two points make no shape; segments of no length are skipped.
  void SetPoints(std::vector<Vec2> points);
  int pointCount() const { return static_cast<int>(points_.size()); }
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);

 protected:
  void BuildShapes(ShapeBuilder& builder) const override;

 private:
  std::vector<Vec2> points_{Vec2(-0.5f, 0.0f), Vec2(0.5f, 0.0f)};
  float edgeRadius_ = 0.0f;
};

}  // namespace engine
