// The connection line template (GPREF_ConnectionLine): the stretched line sprite, the handle at its
// middle and the editor's lock marker beside it.
#pragma once

#include "engine/Prefab.h"

namespace content {

/// Sprites are loaded from the engine's asset folder the first time a line is made, then shared.
engine::Prefab ConnectionLinePrefab();

/// A bare line (a COMP_Line with its sprite), the model the barrier copies for its walls.
engine::Prefab BarrierLinePrefab();

}  // namespace content
