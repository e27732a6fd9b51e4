/*
 * Creates the object that carries a scene's shape layout, and reads anchors, items and the window
 * into the values its arrangements are filled with.
 */
#include "content/parts/ShapeLayout.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/RenderBackend.h"

namespace content {

common::COMP_ShapeLayout* AddShapeLayout(engine::Scene& scene, const ShapeLayoutDef& def) {
  auto* layout = scene.CreateObject(def.name)->AddComponent<common::COMP_ShapeLayout>();
  if (def.setUpBy != nullptr) def.setUpBy->push_back(layout);
  return layout;
}

// The container is dereferenced unchecked, so the anchor must already have one.
common::COMP_ShapeLayout::AnchorPlace PlaceOf(const Anchor& anchor) {
  const common::COMP_Container& c = *anchor.container;
  return {.anchor = anchor.container, .alignment = c.Alignment, .size = {c.Width, c.Height}, .offset = c.PositionOffset};
}

common::COMP_ShapeLayout::ItemPlace PlaceOf(engine::Transform& item) {
  return {.item = &item, .position = item.localPosition(), .parent = item.parent()};
}

float WindowAspect(const engine::Scene& scene) {
  const engine::RenderBackend& window = scene.engine().renderer();
  // The casts keep the fraction, so 1920 by 1080 gives about 1.78 and not 1; a height of 0 never
  // reaches the division.
  return window.height() > 0 ? static_cast<float>(window.width()) / static_cast<float>(window.height()) : 16.0f / 9.0f;
}

}  // namespace content
