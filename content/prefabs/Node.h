// The node template (GPREF_Node): orb, rim, turning marker, highlight and count text on a dynamic
// body one unit across, with the smooth mover that drags it.
#pragma once

#include "engine/Prefab.h"

namespace content {

/// The pictures and the font are loaded (content/Assets) the first time a node is made,
/// then shared by every copy.
engine::Prefab NodePrefab();

}  // namespace content
