// The stage card template (GPREF_StageCard): the framed preview of a level's figure, its node count
// and stage number, three medals and a coin that pop in with a sparkle and a sound, and the curtain
// with its lock over a locked level. The level selection copies it once per level, the level
// completion scene once for the level just won.
#pragma once

#include "content/Theme.h"
#include "engine/Math.h"
#include "engine/Prefab.h"

namespace content {

/// The card's frame in its own units (the scene scales the whole card): its art is 256 x 320.
inline constexpr engine::Vec2 kStageCardSize{2.0f, 2.5f};
/// Every part of a card draws from here up to kStageCardTopOrder; what goes on a card (the
/// next-stage tag) draws above.
inline constexpr int kStageCardOrder = theme::kOverlayOrder + 10;
inline constexpr int kStageCardTopOrder = kStageCardOrder + 6;

/// The pictures, sounds and font are loaded (content/Assets) by the first card made and then
/// shared by every copy. The card's root carries the GCOMP_StageCard and its touch area.
engine::Prefab StageCardPrefab();

}  // namespace content
