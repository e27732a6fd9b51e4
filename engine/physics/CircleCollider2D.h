// A circle collider: `radius` in the object's local space, scaled by the larger of its world x and y
// scale.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radius_; }
  /// Negative radii count as their size.
  void SetRadius(float radius);

 protected:
  void BuildShapes(ShapeBuilder& builder) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
