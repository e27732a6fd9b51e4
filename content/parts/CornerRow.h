// A row of buttons pinned to a corner (or the middle of an edge) of the screen, inside the safe
// margin: an anchor as wide as its buttons and the gaps between them, the buttons left to right
// along it, each centred on the row's middle line. The corner controls of the menus and the play
// scene are rows of this kind, so a layout for another screen shape moves whole rows.
#pragma once

#include <string>
#include <vector>

#include "common/components/COMP_Container.h"
#include "content/Theme.h"
#include "content/parts/Anchor.h"
#include "content/parts/Button.h"
#include "engine/Math.h"

namespace content {

struct CornerRowDef {
  /// "<where> Anchor" ("Exit Anchor"); nothing touches it by name.
  std::string name;
  /// The overlay's list: the row takes its place on screen when the overlay sets it up.
  OverlayList* setUpBy = nullptr;
  common::ContainerAlignment corner = common::ContainerAlignment::TopLeft;
  /// Left to right. Each keeps its own size (its touch area); the row sets its parent, its set-up
  /// list and its position, and is as high as the tallest.
  std::vector<ButtonDef> buttons;
  /// Room after the last button, a gap beyond it, for what the builder puts there itself (the
  /// level selection's counters); CornerRow::roomLeft is where it begins.
  float room = 0.0f;
  float gap = theme::kGap;
  /// From the corner's edges to the row's (both positive): the safe margin by default.
  engine::Vec2 margin{theme::kEdge, theme::kEdge};
};

/// What AddCornerRow made: the anchor (its origin is the row's top-left corner, what it holds lies
/// at x >= 0, y <= 0), the buttons in the order given, the row's size and where the room begins.
struct CornerRow {
  Anchor anchor;
  std::vector<common::COMP_Button*> buttons;
  engine::Vec2 size{0.0f};
  float roomLeft = 0.0f;
};

CornerRow AddCornerRow(engine::Scene& scene, const CornerRowDef& def);

}  // namespace content
