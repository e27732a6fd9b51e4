// The start scatter of the play scene kept in the middle of the board, clear of the interface: a
// node that came to rest under a hint button could not be touched (the tap reached the button).
#include <algorithm>

#include "engine/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_Node.h"
#include "game/scenes/SCRIPT_PlayLevel.h"

namespace game {

void SCRIPT_PlayLevel::ConfineScatter() {
  --_confineFrames;
  const GCOMP_LevelController* board = LevelController.get();
  if (board == nullptr) return;
  const engine::Rect& area = ScatterArea;
  for (const GCOMP_LevelController::NodeEntry& entry : board->Nodes()) {
    GCOMP_Node* node = entry.node.get();
    if (node == nullptr || node == board->ActiveNode()) continue;
    const engine::Vec3 p = node->transform().position();
    const engine::Vec2 inside(std::clamp(p.x, area.x, area.x + area.width), std::clamp(p.y, area.y, area.y + area.height));
    if (inside.x == p.x && inside.y == p.y) continue;
    node->PlaceAt(inside);
    // It stops at the edge it reached, as against a wall.
    if (engine::Rigidbody2D* body = node->Body()) {
      engine::Vec2 v = body->velocity();
      if (inside.x != p.x) v.x = 0.0f;
      if (inside.y != p.y) v.y = 0.0f;
      body->SetVelocity(v);
    }
  }
}

}  // namespace game
