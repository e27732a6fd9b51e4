// One level of a chapter in the game data: its triangle geometry and its nodes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/records/DTO_Node.h"

namespace game {

class DTO_Level {
 public:
  /// Carried, not shown.
  std::optional<std::string> Author;
  std::optional<std::string> Title;
  std::optional<std::string> Description;
  /// Apex angle in degrees and base side in world units, from which the line lengths follow.
  float BaseAngle = 0.0f;
  float BaseSide = 0.0f;
  /// Name of the level's preview picture in its chapter's atlas.
  std::optional<std::string> PolygonId;
  /// Level id, unique within its chapter (XML attribute). Play order is file order.
  int id = 0;
  std::vector<DTO_Node> Nodes;

  bool operator==(const DTO_Level&) const = default;

  template <class V, class Self>
  static void XmlFields(V& v, Self& r) {
    v.Attribute("id", r.id);
    v.Element("Author", r.Author);
    v.Element("Title", r.Title);
    v.Element("Description", r.Description);
    v.Element("BaseAngle", r.BaseAngle);
    v.Element("BaseSide", r.BaseSide);
    v.Element("PolygonId", r.PolygonId);
    v.List("Nodes", "Node", r.Nodes);
  }
};

}  // namespace game
