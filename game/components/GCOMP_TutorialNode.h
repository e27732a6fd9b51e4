// A still picture of a node inside a tutorial dialog, dressed in the board's own materials and
// colours so the tutorial always looks like the game.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/constants/Enums.h"

namespace engine {
class MeshRenderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

class GCOMP_TutorialNode : public engine::Behaviour {
 public:
  game::NodeType NodeType = game::NodeType::Positive;
  /// Each may be absent.
  engine::Ref<engine::SpriteRenderer> Orb;
  engine::Ref<engine::SpriteRenderer> Rim;
  engine::Ref<engine::SpriteRenderer> Marker;
  /// Drawn above the orb with the rim.
  std::vector<engine::Ref<engine::MeshRenderer>> ConnectionCounters;
  int OrderInLayer = 0;

  void Awake() override;
};

}  // namespace game
