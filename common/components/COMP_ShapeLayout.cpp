/*
 * Setup and Relayout share one path: the input camera's aspect picks an arrangement, whose values
 * are written into the anchors' fields and the items' transforms. The containers are not laid out
 * here, so that has to follow.
 */
#include "common/components/COMP_ShapeLayout.h"

#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace common {

bool COMP_ShapeLayout::Setup() {
  Relayout();
  _isSetup = true;
  return true;
}

void COMP_ShapeLayout::Relayout() {
  const engine::Camera* camera = InputCamera().get();
  if (camera == nullptr) return;
  ApplyFor(camera->aspect());
  // Setup sets _isSetup only after its own Relayout, so the listener is not called for that first
  // pass.
  if (_isSetup && Arranged) Arranged(camera->aspect());
}

int COMP_ShapeLayout::ArrangementFor(float aspect) const {
  int chosen = -1;
  for (int i = 0; i < static_cast<int>(Arrangements.size()); ++i) {
    const float from = Arrangements[static_cast<std::size_t>(i)].fromAspect;
    // The strict comparison lets the earlier of two equal thresholds win. With 0.5, 1.0 and 1.6,
    // an aspect of 1.3 picks index 1.
    if (from <= aspect && (chosen < 0 || from > Arrangements[static_cast<std::size_t>(chosen)].fromAspect)) chosen = i;
  }
  return chosen < 0 && !Arrangements.empty() ? 0 : chosen;
}

void COMP_ShapeLayout::ApplyFor(float aspect) {
  const int index = ArrangementFor(aspect);
  if (index < 0) return;
  const Arrangement& arrangement = Arrangements[static_cast<std::size_t>(index)];
  for (const AnchorPlace& place : arrangement.anchors) {
    COMP_Container* anchor = place.anchor.get();
    if (anchor == nullptr) continue;
    anchor->Alignment = place.alignment;
    anchor->Width = place.size.x;
    anchor->Height = place.size.y;
    anchor->PositionOffset = place.offset;
  }
  for (const ItemPlace& place : arrangement.items) {
    engine::Transform* item = place.item.get();
    if (item == nullptr) continue;
    // The parent changes first, since the position set next is local to it.
    if (engine::Transform* parent = place.parent.get(); parent != nullptr && item->parent() != parent) item->SetParent(parent, false);
    item->SetLocalPosition(place.position);
  }
}

}  // namespace common
