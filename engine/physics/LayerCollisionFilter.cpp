/*
 * Keeps one 32-bit mask per layer and answers Box2D when it asks whether two fixtures may touch.
 * Set writes a pair into both layers' masks, so Get reads just one.
 */
#include "engine/physics/LayerCollisionFilter.h"

#include <box2d/b2_fixture.h>

#include "engine/physics/Collider2D.h"

namespace engine {

LayerCollisionFilter::LayerCollisionFilter() { masks_.fill(0xFFFFFFFFu); }

bool LayerCollisionFilter::Set(int a, int b, bool collide) {
  if (!Valid(a) || !Valid(b)) return false;
  const std::uint32_t bitA = 1u << static_cast<unsigned>(a);
  const std::uint32_t bitB = 1u << static_cast<unsigned>(b);
  if (collide) {
    masks_[a] |= bitB;
    masks_[b] |= bitA;
  } else {
    // Set(3, 5, false) clears bit 5 in masks_[3] and bit 3 in masks_[5].
    masks_[a] &= ~bitB;
    masks_[b] &= ~bitA;
  }
  return true;
}

bool LayerCollisionFilter::Get(int a, int b) const {
  if (!Valid(a) || !Valid(b)) return false;
  return (masks_[a] & (1u << static_cast<unsigned>(b))) != 0u;
}

bool LayerCollisionFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  if (fixtureA->IsSensor() || fixtureB->IsSensor()) return false;
  const auto* a = reinterpret_cast<const Collider2D*>(fixtureA->GetUserData().pointer);
  const auto* b = reinterpret_cast<const Collider2D*>(fixtureB->GetUserData().pointer);
  if (a == nullptr || b == nullptr) return true;
  // Uses the layer stored in the collider, not the object's current one.
  return Get(a->cachedLayer(), b->cachedLayer());
}

}  // namespace engine
