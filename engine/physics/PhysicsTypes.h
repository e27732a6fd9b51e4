// Small value types of the 2D physics: body kinds, constraint flags, query filters and ray hits.
#pragma once

#include <cstdint>

#include "engine/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

/// How a body moves: Dynamic bodies are pushed by forces, contacts and joints; Kinematic ones move
/// only by their velocity and push dynamic bodies; Static ones stay where their transform puts them.
enum class RigidbodyType2D : int { Dynamic = 0, Kinematic = 1, Static = 2 };

/// Axes a dynamic body may not move or turn on. Flags; combine with |.
enum class RigidbodyConstraints2D : std::uint8_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezeRotation = 4,
  FreezePosition = 3,
  FreezeAll = 7,
};

constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
/// True when every flag of `flag` is set in `set`.
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
  return (set & flag) == flag && flag != RigidbodyConstraints2D::None;
}

/// Which colliders a query sees. The default sees every layer and skips triggers.
struct ContactFilter2D {
  /// When true only colliders whose object's layer bit is set in `layerMask` are found.
  bool useLayerMask = false;
  /// Bit n stands for layer n.
  std::uint32_t layerMask = 0xFFFFFFFFu;
  /// Triggers (sensor colliders) are found only when this is true.
  bool useTriggers = false;

  /// A filter on the layers of `mask`.
  static constexpr ContactFilter2D Layers(std::uint32_t mask, bool triggers) { return {true, mask, triggers}; }
  /// True when a collider on `layer` that is (or is not) a trigger passes the filter.
  constexpr bool Accepts(int layer, bool isTrigger) const {
    if (isTrigger && !useTriggers) return false;
    return !useLayerMask || (layerMask & (1u << static_cast<unsigned>(layer & 31))) != 0u;
  }
};

/// One collider met by a ray.
struct RaycastHit2D {
  /// The collider hit. Plain pointer: valid for the rest of the frame (destruction waits for the end
  /// of the frame); keep a Ref<Collider2D> to hold it longer.
  Collider2D* collider = nullptr;
  /// The body the collider is attached to, or nullptr for a collider without one.
  Rigidbody2D* rigidbody = nullptr;
  /// Where the ray meets the shape's surface, in world units.
  Vec2 point{0.0f};
  /// Surface normal at `point`, unit length.
  Vec2 normal{0.0f};
  /// Distance from the ray's origin to `point`.
  float distance = 0.0f;
  /// `distance` as a fraction of the ray's length (0 for a ray of no length).
  float fraction = 0.0f;
};

}  // namespace engine
