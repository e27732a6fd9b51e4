// The arrangements of a scene's interface by screen shape (common::COMP_ShapeLayout): made first
// in the overlay's list, so every anchor it moves lays itself out after it; the builder fills in
// the arrangements once it has made the anchors.
#pragma once

#include "common/components/COMP_ShapeLayout.h"
#include "content/parts/Anchor.h"

namespace content {

struct ShapeLayoutDef {
  /// "<scene> Shapes"; nothing touches it by name.
  std::string name = "Interface Shapes";
  OverlayList* setUpBy = nullptr;
};

common::COMP_ShapeLayout* AddShapeLayout(engine::Scene& scene, const ShapeLayoutDef& def);

/// An anchor's pin as AddAnchor took it: corner, size and offset.
common::COMP_ShapeLayout::AnchorPlace PlaceOf(const Anchor& anchor);
/// An object's place as it stands now under its parent.
common::COMP_ShapeLayout::ItemPlace PlaceOf(engine::Transform& item);

/// The aspect of the window the scene is built for (width over height; 16:9 without a window).
float WindowAspect(const engine::Scene& scene);

}  // namespace content
