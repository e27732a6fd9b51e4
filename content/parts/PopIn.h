// A picture that pops in (COMP_AnimatedSprite): hidden and small until it is played, then shown and
// grown to its size, with an optional burst of sparkles and a sound at the same moment. The stage
// card's preview, medals and coin, and the rewards of the level completion scene.
#pragma once

#include <string>

#include "content/Theme.h"
#include "engine/Math.h"

namespace common {
class COMP_AnimatedSprite;
}
namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace content {

struct PopInDef {
  std::string name;
  engine::Transform* parent = nullptr;
  engine::Vec3 position{0.0f};
  /// A picture of assets/art; empty leaves the sprite to the code (a card's preview).
  std::string picture;
  /// World units (of the parent) the picture ends at; it starts at nothing.
  float size = 1.0f;
  float growSeconds = 0.15f;
  int order = theme::kOverlayOrder;
  /// Sparkles thrown out as it lands (sizes and speeds in the picture's own units, 1 = its size).
  bool sparkles = false;
  int sparkleCount = 10;
  /// A sparkle's size at birth and its speed, in the picture's own units.
  float sparkleSize = 0.5f;
  float sparkleSpeed = 1.8f;
  engine::Color sparkleColor = theme::kGold;
  /// A clip of assets/sounds played as it lands; empty plays none.
  std::string sound;
  /// Plays by itself once its object is first active, after this many seconds; negative waits for
  /// code.
  float playAtStart = -1.0f;
};

common::COMP_AnimatedSprite* AddPopIn(engine::Scene& scene, const PopInDef& def);

}  // namespace content
