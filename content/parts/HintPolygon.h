// The level's target figure that the hints uncover (GCOMP_Polygon): a translucent plane, thin
// lines and small dots in the node colours, drawn by the board camera above the board's own lines
// and nodes so a bought hint reads through whatever the player has built.
#pragma once

#include "content/Theme.h"
#include "engine/Math.h"

namespace engine {
class Scene;
}
namespace game {
class GCOMP_Polygon;
}

namespace content {

struct HintPolygonDef {
  engine::Color planeColor = theme::kGold;
  engine::Color lineColor = theme::kGold;
  float lineWidth = 0.12f;
  /// The dots are smaller than the nodes, so the node a dot asks for stays visible round it.
  float nodeSize = 0.45f;
};

/// Makes "Hint Polygon" with its "Plane", "Lines" and "Nodes"; the board builds it when the level
/// starts, hidden.
game::GCOMP_Polygon* AddHintPolygon(engine::Scene& scene, const HintPolygonDef& def = {});

}  // namespace content
