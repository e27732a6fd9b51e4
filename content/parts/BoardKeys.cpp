#include "content/parts/BoardKeys.h"

#include "common/components/COMP_SceneController.h"
#include "common/constants/Enums.h"
#include "content/Theme.h"
#include "content/parts/Picture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/GCOMP_BoardKeys.h"
#include "game/components/GCOMP_LevelController.h"

namespace content {

namespace {
// Round a 1-unit node, clear of the selection marker's arcs (1.45 units across) that turn inside.
constexpr float kRingSize = 1.9f;
// Above the node's count, below the hint figure's nodes.
constexpr int kRingOrder = theme::kNodeOrder + 6;
static_assert(kRingOrder < theme::kHintOrder);
}  // namespace

game::GCOMP_BoardKeys* AddBoardKeys(engine::Scene& scene, const BoardKeysDef& def) {
  engine::GameObject* go = scene.CreateObject("Board Keys");
  auto* keys = go->AddComponent<game::GCOMP_BoardKeys>();
  keys->LevelController = def.board;
  keys->SceneController = def.controller;
  keys->CommandListener = def.listener;

  // Drawn by the board's camera on a layer no touch query asks: it never takes a tap from a node.
  keys->FocusRing = &AddPicture(scene, {.name = "Focus Ring", .file = "focus_ring.svg", .size = {kRingSize, kRingSize},
                                          .order = kRingOrder, .layer = common::Layer::Markers})
                         ->gameObject();
  return keys;
}

}  // namespace content
