// Where the editor puts a new node: the spot nearest the board's centre, on a grid, that keeps clear
// of every node already there, so that each node has its own place and a tap reaches the one it is on.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/render/RenderTypes.h"

namespace game {

/// The grid point (a multiple of `pitch` each way from `centre`) nearest `centre` that lies at least
/// `pitch` from every point of `taken`; ties go to the lower, then the left one. With a `room` (a
/// box of width and height above 0, its corner the bottom-left), a free point inside it comes before
/// any outside it: what shows of the board when part of it lies under the interface. `centre` itself
/// when nothing within `maxRings` grid steps is free.
engine::Vec2 FreeSpotNear(engine::Vec2 centre, const std::vector<engine::Vec2>& taken, float pitch, int maxRings = 16,
                          const engine::Rect& room = {});

}  // namespace game
