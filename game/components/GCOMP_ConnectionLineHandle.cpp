/*
 * Grows the handle into view at the start, then decides each frame whether its line must go. Start
 * prepares the layer, the look and the collider; Update reads the tap and the joint and leaves the
 * removal to the line's Disconnect.
 */
#include "game/components/GCOMP_ConnectionLineHandle.h"

#include "common/constants/Enums.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/GCOMP_ConnectionLine.h"
#include "game/shared/Session.h"

namespace game {

namespace {
constexpr float kInstantSpeed = 1000000.0f;
}  // namespace

void GCOMP_ConnectionLineHandle::Start() {
  gameObject().SetLayer(common::LayerIndex(common::Layer::LineHandles));
  if (engine::SpriteRenderer* sprite = SpriteRenderer.get()) {
    sprite->SetSharedMaterial(Session::ConnectionLineHandleMaterial);
    sprite->SetColor(Session::ConnectionLineHandleColor);
  }
  // A trigger can be hit by queries but does not push the bodies it overlaps.
  if (auto* circle = gameObject().GetComponent<engine::CircleCollider2D>()) circle->SetIsTrigger(true);
  // A new handle pops up from nothing.
  transform().SetLocalScale(_initialSize);
  Scale(_finalSize, _resizeSmoothTime, kInstantSpeed);
}

void GCOMP_ConnectionLineHandle::Update() {
  GCOMP_ConnectionLine* line = ConnectionLine.get();
  // A line already on its way out (its node was removed) has nothing left to disconnect.
  if (line == nullptr || !line->IsSetup() || line->gameObject().destroying()) return;
  // Joint() gives null for a broken joint as well as a missing one. The IsSetup test above matters
  // here: a line still being built has no joint yet and would otherwise be disconnected.
  if (InteractionType() == common::InteractionType::TAP || line->Joint() == nullptr) line->Disconnect();
}

void GCOMP_ConnectionLineHandle::SetOrderInLayer(int sortingOrder) {
  if (engine::SpriteRenderer* sprite = SpriteRenderer.get()) sprite->SetSortingOrder(sortingOrder);
}

}  // namespace game
