/*
 * Copies the session's node look onto the renderers once, in Awake, so the session must be filled
 * before that and a later change to NodeType or OrderInLayer has no effect. Sorting orders stack
 * the parts: with OrderInLayer 5 the orb gets 5, the marker 6, the rim and counters 7.
 */
#include "game/components/GCOMP_TutorialNode.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shared/Session.h"

namespace game {

void GCOMP_TutorialNode::Awake() {
  if (engine::SpriteRenderer* orb = Orb.get()) {
    switch (NodeType) {
      // Before `::` name lookup considers types, not data members, so this is the enum although
      // the member has the same name.
      case NodeType::Positive:
        orb->SetSharedMaterial(Session::NodePositiveMaterial);
        orb->SetColor(Session::PositiveNodeColor);
        break;
      case NodeType::Negative:
        orb->SetSharedMaterial(Session::NodeNegativeMaterial);
        orb->SetColor(Session::NegativeNodeColor);
        break;
      case NodeType::Neutral:
        orb->SetSharedMaterial(Session::NodeNeutralMaterial);
        orb->SetColor(Session::NeutralNodeColor);
        break;
    }
    orb->SetSortingOrder(OrderInLayer);
  }
  if (engine::SpriteRenderer* marker = Marker.get()) {
    marker->SetSharedMaterial(Session::NodeMarkerMaterial);
    marker->SetColor(Session::NodeMarkerColor);
    marker->SetSortingOrder(OrderInLayer + 1);
  }
  if (engine::SpriteRenderer* rim = Rim.get()) {
    rim->SetSharedMaterial(Session::NodeRimMaterial);
    rim->SetColor(Session::NodeRimColor);
    rim->SetSortingOrder(OrderInLayer + 2);
  }
  for (const engine::Ref<engine::MeshRenderer>& counter : ConnectionCounters) {
    if (engine::MeshRenderer* c = counter.get()) c->SetSortingOrder(OrderInLayer + 2);
  }
}

}  // namespace game
