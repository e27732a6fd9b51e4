// A box collider: `size` in the object's local space (scaled with it), optionally grown on every side
// by an edge radius in world units.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);

 protected:
  void BuildShapes(ShapeBuilder& builder) const override;

 private:
  Vec2 size_{1.0f, 1.0f};
  float edgeRadius_ = 0.0f;
};

}  // namespace engine
