// One node of a level in the game data, and a node snapshot in a quick save.
#pragma once

#include <vector>

namespace game {

class DTO_Node {
 public:
  /// Node id, unique within its level (XML attribute).
  int id = 0;
  /// A NodeType value by number (0 Positive, 1 Negative, 2 Neutral).
  int Type = 0;
  /// Position in world units.
  float PosX = 0.0f;
  float PosY = 0.0f;
  /// Ids of the nodes this node must be joined to; with the locked ones, the target polygon.
  std::vector<int> NormalConnections;
  /// Ids of the nodes joined to this node by a locked line from the start.
  std::vector<int> LockedConnections;

  bool operator==(const DTO_Node&) const = default;

  template <class V, class Self>
  static void XmlFields(V& v, Self& r) {
    v.Attribute("id", r.id);
    v.Element("Type", r.Type);
    v.Element("PosX", r.PosX);
    v.Element("PosY", r.PosY);
    v.List("NormalConnections", "NodeId", r.NormalConnections);
    v.List("LockedConnections", "NodeId", r.LockedConnections);
  }
};

}  // namespace game
