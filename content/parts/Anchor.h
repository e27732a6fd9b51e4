// A fixed-size patch of the interface pinned to a screen corner or edge (a container that never
// scrolls): the buttons and labels under it keep their place against that corner when the window
// grows, shrinks or changes shape, instead of drifting towards the middle or off the screen.
#pragma once

#include <string>

#include "common/components/COMP_Container.h"
#include "content/parts/Button.h"
#include "engine/Math.h"

namespace content {

struct AnchorDef {
  /// "<where> Anchor" ("Hints Anchor"); nothing touches it by name.
  std::string name;
  /// The overlay's list: the anchor takes its place on screen when the overlay sets it up.
  OverlayList* setUpBy = nullptr;
  common::ContainerAlignment alignment = common::ContainerAlignment::TopLeft;
  /// World units; the anchor's origin is its top-left corner, so what it holds lies at x >= 0,
  /// y <= 0.
  engine::Vec2 size{1.0f, 1.0f};
  /// Added to the pinned position: (0.3, -0.3) keeps a top-left anchor inside the safe margin.
  engine::Vec2 offset{0.0f};
};

/// What AddAnchor made: the parent for the builder's objects and the list that sets them up.
struct Anchor {
  common::COMP_Container* container = nullptr;
  engine::Transform* transform = nullptr;
  OverlayList* objects = nullptr;
};

Anchor AddAnchor(engine::Scene& scene, const AnchorDef& def);

}  // namespace content
