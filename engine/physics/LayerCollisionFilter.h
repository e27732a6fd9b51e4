// The layer collision matrix and the Box2D contact filter that applies it: two fixtures touch only
// when their objects' layers may collide, and never when either is a trigger.
#pragma once

#include <box2d/b2_world_callbacks.h>

#include <array>
#include <cstdint>

namespace engine {

class LayerCollisionFilter final : public b2ContactFilter {
 public:
  static constexpr int kLayerCount = 32;

  LayerCollisionFilter();

  /// Symmetric: (a, b) and (b, a) change together. Layers outside 0 to 31 are ignored (false).
  bool Set(int a, int b, bool collide);
  bool Get(int a, int b) const;

  /// Called by Box2D when two fixtures' boxes begin to overlap (the world is locked then).
  /// Triggers make no contact at all: nothing listens to trigger events, queries find them.
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

 private:
  static bool Valid(int layer) { return layer >= 0 && layer < kLayerCount; }

  std::array<std::uint32_t, kLayerCount> masks_;  // bit b of masks_[a]: layers a and b collide
};

}  // namespace engine
