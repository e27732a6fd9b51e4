/*
 * Lays buttons out left to right in one anchored row, in two passes. The first measures, since the
 * anchor needs the full size and each button the tallest height; the second creates the buttons
 * under the anchor.
 */
#include "content/parts/CornerRow.h"

#include <algorithm>

namespace content {

namespace {

using common::ContainerAlignment;

// The anchor's offset from its pinned place: inwards from the edges the corner touches.
engine::Vec2 Inwards(ContainerAlignment corner, engine::Vec2 margin) {
  switch (corner) {
    case ContainerAlignment::TopLeft: return {margin.x, -margin.y};
    case ContainerAlignment::TopCenter: return {0.0f, -margin.y};
    case ContainerAlignment::TopRight: return {-margin.x, -margin.y};
    case ContainerAlignment::LeftCenter: return {margin.x, 0.0f};
    case ContainerAlignment::RightCenter: return {-margin.x, 0.0f};
    case ContainerAlignment::BottomLeft: return {margin.x, margin.y};
    case ContainerAlignment::BottomCenter: return {0.0f, margin.y};
    case ContainerAlignment::BottomRight: return {-margin.x, margin.y};
    // Neither touches an edge, so the margin is ignored.
    case ContainerAlignment::Center:
    case ContainerAlignment::Custom: break;
  }
  return {0.0f, 0.0f};
}

}  // namespace

CornerRow AddCornerRow(engine::Scene& scene, const CornerRowDef& def) {
  CornerRow row;
  // Each button's left edge, and the row's size: the buttons and a gap between two.
  std::vector<float> lefts;
  for (const ButtonDef& button : def.buttons) {
    // Two buttons 1 wide with a gap of 0.2 get left edges 0 and 1.2, and a width of 2.2.
    if (!lefts.empty()) row.size.x += def.gap;
    lefts.push_back(row.size.x);
    row.size.x += button.size.x;
    row.size.y = std::max(row.size.y, button.size.y);
  }
  row.roomLeft = row.size.x;
  if (def.room > 0.0f) {
    // Without buttons the room starts at 0, with no gap before it.
    if (!lefts.empty()) row.roomLeft += def.gap;
    row.size.x = row.roomLeft + def.room;
  }
  row.anchor = AddAnchor(scene, {.name = def.name, .setUpBy = def.setUpBy, .alignment = def.corner, .size = row.size,
                                 .offset = Inwards(def.corner, def.margin)});
  for (std::size_t i = 0; i < def.buttons.size(); ++i) {
    // A copy, whose list, parent and position replace the caller's.
    ButtonDef button = def.buttons[i];
    button.setUpBy = row.anchor.objects;
    button.parent = row.anchor.transform;
    // Positions are centres, so shorter buttons sit mid-height in the row.
    button.position = {lefts[i] + button.size.x / 2.0f, -row.size.y / 2.0f, 0.0f};
    row.buttons.push_back(AddButton(scene, button));
  }
  return row;
}

}  // namespace content
