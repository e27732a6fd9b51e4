// The background card template of the options scene: a frame, a thumbnail (a picture or a colour
// sample) and the mark of the chosen card, with its touch area and the sound of a choice. The
// options script copies it once per background, colour and the rotation, and sizes each copy.
#pragma once

#include "engine/Prefab.h"

namespace content {

/// The pictures and the sound are loaded (content/Assets) by the first card made, then shared by
/// every copy. The card's root carries the GCOMP_BackgroundCard and its touch area, on the
/// interface's layer.
engine::Prefab BackgroundCardPrefab();

}  // namespace content
