/*
 * Holds the box's size and edge radius, and marks the shape for rebuilding only when a setter
 * really changes one.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  MarkShapeDirty();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
  if (radius == edgeRadius_) return;
  edgeRadius_ = radius;
  MarkShapeDirty();
}

void BoxCollider2D::BuildShapes(ShapeBuilder& builder) const { builder.AddBox(offset(), size_, edgeRadius_); }

}  // namespace engine
