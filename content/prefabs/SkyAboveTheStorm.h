// The stormy sky background: a grey shade and grey cloud layers that GCOMP_BG_AboveTheStorm tints
// with the storm's colours, the clouds drifting as above the clouds.
#pragma once

#include "engine/Prefab.h"

namespace content {

/// The pictures are loaded by the first copy made, then shared; each copy tints and drifts
/// materials of its own.
engine::Prefab SkyAboveTheStormPrefab();

}  // namespace content
