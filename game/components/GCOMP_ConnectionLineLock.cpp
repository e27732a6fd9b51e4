/*
 * Turns a tap on the marker into a lock toggle of its line, recorded as one history step through
 * the level controller when the line has one.
 */
#include "game/components/GCOMP_ConnectionLineLock.h"

#include "common/constants/Enums.h"
#include "engine/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/GCOMP_ConnectionLine.h"
#include "game/components/GCOMP_LevelController.h"

namespace game {

void GCOMP_ConnectionLineLock::Start() {
  // The line's set-up puts its whole object tree on the Lines layer, which the collision ray
  // tests; on this layer the marker is outside that ray's mask.
  gameObject().SetLayer(common::LayerIndex(common::Layer::LineHandles));
  if (auto* circle = gameObject().GetComponent<engine::CircleCollider2D>()) circle->SetIsTrigger(true);
}

void GCOMP_ConnectionLineLock::Update() {
  if (InteractionType() != common::InteractionType::TAP) return;
  GCOMP_ConnectionLine* line = ConnectionLine.get();
  if (line == nullptr) return;
  // Locking and unlocking is a step of the editor's history.
  GCOMP_LevelController* board = line->LevelController();
  if (board != nullptr) board->BeginStep();
  line->SetLocked(!line->IsLocked());
  if (board != nullptr) board->EndStep();
}

void GCOMP_ConnectionLineLock::SetOrderInLayer(int sortingOrder) {
  if (engine::SpriteRenderer* sprite = SpriteRenderer.get()) sprite->SetSortingOrder(sortingOrder);
}

}  // namespace game
