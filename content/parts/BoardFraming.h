// The board camera's framing against the interface round it: where the anchors of the interface
// stand on a screen of a given shape, the largest free box round a point of the screen, and the
// closest zoom at which a set of node places lies inside the window and clear of the interface.
// The play scene frames its level's solution with it, the editor its board in what its toolbar
// leaves free.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace common {
class COMP_Container;
class COMP_View2DOverlay;
}  // namespace common
namespace game {
class DTO_Level;
}

namespace content {

/// The reach of a node round its place (world units) that the framing keeps clear of the
/// interface: its radius and a margin.
inline constexpr float kFramedNodeRadius = 0.5f;
inline constexpr float kFrameMargin = 0.3f;

/// A box of the screen in overlay units, the screen centred on the origin.
struct ScreenBox {
  float left, bottom, right, top;
};

/// Where an anchor of the interface stands on a screen `screenWidth` x `screenHeight` (overlay
/// units), as its container lays itself out there (at its own size, before any fitting).
ScreenBox AnchorBox(const common::COMP_Container& anchor, float screenWidth, float screenHeight);

/// The boxes of the interface's anchors (the containers in the overlay's list, dialogs left out) on
/// a screen of `aspect`.
std::vector<ScreenBox> InterfaceBoxes(const common::COMP_View2DOverlay& overlay, float aspect);

/// The widest box round the screen's middle, of the screen's own shape, that keeps clear of every
/// box of `interface` and inside the safe margin (overlay units).
ScreenBox FreeMiddle(float aspect, const std::vector<ScreenBox>& interface);

/// The board camera's half height on a screen of `aspect` (width over height) whose interface
/// covers the boxes `interface`, when the board's centre shows at `centre` (overlay units): the
/// closest view in which every one of `nodes` (world places about the board's centre), whole and
/// with a margin, lies inside the screen's safe margin and clear of every box. Never closer than
/// the usual board size, so small boards keep big nodes; the usual size without nodes.
float BoardCameraSizeFor(const std::vector<engine::Vec2>& nodes, float aspect, const std::vector<ScreenBox>& interface,
                         engine::Vec2 centre = engine::Vec2(0.0f));
/// The same for the nodes of a level's solution, its centre in the screen's middle.
float BoardCameraSizeFor(const game::DTO_Level* level, float aspect, const std::vector<ScreenBox>& interface);

}  // namespace content
