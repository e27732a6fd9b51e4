/*
 * Holds the circle's radius and marks the shape for rebuilding when it changes.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  MarkShapeDirty();
}

void CircleCollider2D::BuildShapes(ShapeBuilder& builder) const { builder.AddCircle(offset(), radius_); }

}  // namespace engine
