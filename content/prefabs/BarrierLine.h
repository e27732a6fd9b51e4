// The wall template the barrier copies for each side of the play area: a bare line.
#pragma once

#include "engine/Prefab.h"

namespace content {

/// Its picture fills the whole line width, so the four walls meet at the corners without gaps; the
/// barrier tints them.
engine::Prefab BarrierLinePrefab();

}  // namespace content
