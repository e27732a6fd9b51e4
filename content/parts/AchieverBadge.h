// The badge of the player's bonus-chapter titles in a top corner of a menu: the achiever picture
// with its caption, and the top-achiever picture with its own to its left once that is earned, each
// on a dark plate so the captions read on any background. GCOMP_AchieverSprite shows what the
// profile holds when the scene is built and hides the badge without a title.
#pragma once

#include "content/Theme.h"
#include "content/parts/Button.h"
#include "engine/Math.h"

namespace game {
class GCOMP_AchieverSprite;
}

namespace content {

struct AchieverBadgeDef {
  OverlayList* setUpBy = nullptr;
  /// From the screen's top-right corner to the badge's (overlay units, both positive): the safe
  /// margin, or room for the controls already there.
  engine::Vec2 margin{theme::kEdge, theme::kEdge};
};

/// Overlay units the badge takes from its corner with both titles shown.
engine::Vec2 AchieverBadgeSize();

game::GCOMP_AchieverSprite* AddAchieverBadge(engine::Scene& scene, const AchieverBadgeDef& def);

}  // namespace content
