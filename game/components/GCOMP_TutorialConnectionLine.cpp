/*
 * Dresses the line and its handle from the session's materials and colours once, in Awake, so the
 * session must hold them by then. Update renews just the line's colour; the handle keeps its own.
 */
#include "game/components/GCOMP_TutorialConnectionLine.h"

#include "engine/render/SpriteRenderer.h"
#include "game/shared/Session.h"

namespace game {

void GCOMP_TutorialConnectionLine::Awake() {
  if (engine::SpriteRenderer* line = Line.get()) {
    line->SetSharedMaterial(Session::ConnectionLineMaterial);
    line->SetColor(Session::ConnectionLineNormalColor);
    line->SetSortingOrder(OrderInLayer);
  }
  if (engine::SpriteRenderer* handle = Handle.get()) {
    handle->SetSharedMaterial(Session::ConnectionLineHandleMaterial);
    handle->SetColor(Session::ConnectionLineHandleColor);
    // One order higher, so the handle draws over the line.
    handle->SetSortingOrder(OrderInLayer + 1);
  }
}

void GCOMP_TutorialConnectionLine::Update() {
  if (engine::SpriteRenderer* line = Line.get()) {
    line->SetColor(ShowInProblemColor ? Session::ConnectionLineProblemColor : Session::ConnectionLineNormalColor);
  }
}

}  // namespace game
