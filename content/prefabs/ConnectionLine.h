// The connection line template (GPREF_ConnectionLine): the stretched line sprite, the handle at its
// middle and the editor's lock marker beside it.
#pragma once

#include "engine/Prefab.h"

namespace content {

/// Sprites are loaded (content/Assets) the first time a line is made, then shared.
engine::Prefab ConnectionLinePrefab();

}  // namespace content
