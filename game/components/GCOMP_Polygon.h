// The level's target figure drawn as a hint over the board, in three pieces that the hint buttons
// show and hide one by one: the filled plane, one line per connection, one dot per node.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "common/abstracts/ABS_GameObjectBase.h"
#include "common/constants/Enums.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "game/constants/Enums.h"
#include "game/interfaces/IHintPolygon.h"

namespace engine {
class Material;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class GCOMP_Polygon : public common::ABS_GameObjectBase, public IHintPolygon {
 public:
  // --- configuration (scene data) -----------------------------------------------------------------
  /// Copied once per connection; its root carries a COMP_Line whose sprite draws the line.
  engine::Prefab Line;
  /// Copied once per node; its root carries a sprite renderer.
  engine::Prefab Node;
  /// Receives the plane's mesh renderer and mesh; lies under this object.
  engine::Ref<engine::Transform> PolygonPlane;
  /// Parents of the line and dot copies; both lie under this object.
  engine::Ref<engine::Transform> PolygonLines;
  engine::Ref<engine::Transform> PolygonNodes;
  std::shared_ptr<engine::Material> LineMaterial;
  /// Shared with every other user: the build paints the material itself with PlaneColor.
  std::shared_ptr<engine::Material> PlaneMaterial;
  engine::Color LineColor = engine::Color::White();
  engine::Color PlaneColor = engine::Color::White();
  /// A layer the board camera draws, and one it does not.
  common::Layer VisibleLayer = common::Layer::Default;
  common::Layer InvisibleLayer = common::Layer::Invisible;
  float LinesWidth = 0.1f;

  /// Builds the three pieces from the session's level and hides them; the plane draws at
  /// `orderInLayer`, lines one above, dots two above. Once in the component's life (a second call
  /// changes nothing). Without a level in the session nothing is built.
  void BuildPolygon(int orderInLayer) override;
  /// Each piece, with all it holds, on VisibleLayer (true) or InvisibleLayer (false).
  void ShowPlane(bool val);
  void ShowLines(bool val);
  void ShowNodes(bool val);

  // --- read by others (tests, the editor's preview) -----------------------------------------------
  /// Each connection once, under the node that comes first in the level's list; in insertion order.
  const std::vector<std::pair<int, std::vector<int>>>& Connections() const { return _connections; }
  /// (PosX, PosY, 0) of every node with a connection, in the level's node order.
  const std::vector<std::pair<int, engine::Vec3>>& Vertices() const { return _vertices; }
  bool IsBuilt() const { return _isBuilt; }

  /// The three corners in drawing order: the left-most (ties to the upper), then the top-most of
  /// the other two (ties to the right), then the last. Takes the points out of `points`.
  static std::vector<engine::Vec3> GetTriangle(std::vector<engine::Vec3>& points);

 private:
  static void SetType(engine::SpriteRenderer* sprite, NodeType type);
  void BuildNodes(int orderInLayer);
  void BuildLines(int orderInLayer);
  void BuildPlane(int orderInLayer);
  const engine::Vec3* FindVertex(int nodeId) const;
  std::vector<int>* FindConnections(int nodeId);

  // Insertion-ordered maps: the plane's vertex indices follow the order the nodes were added.
  std::vector<std::pair<int, std::vector<int>>> _connections;
  std::vector<std::pair<int, engine::Vec3>> _vertices;
  bool _isBuilt = false;
};

}  // namespace game
