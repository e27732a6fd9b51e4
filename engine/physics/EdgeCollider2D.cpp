#include "engine/physics/EdgeCollider2D.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  if (points == points_) return;
  points_ = std::move(points);
  MarkShapeDirty();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
  if (radius == edgeRadius_) return;
  edgeRadius_ = radius;
  MarkShapeDirty();
}

void EdgeCollider2D::BuildShapes(ShapeBuilder& builder) const {
  // Separate two-sided segments rather than a Box2D chain: chain edges are one-sided, so rays and
  // bodies coming from the back would pass through.
  for (std::size_t i = 1; i < points_.size(); ++i) {
    builder.AddEdge(points_[i - 1] + offset(), points_[i] + offset(), edgeRadius_);
  }
}

}  // namespace engine
