// A level in progress kept in the profile: the level, the medal it can still earn and its nodes.
#pragma once

#include <optional>
#include <vector>

#include "game/records/DTO_Node.h"

namespace game {

class DTO_QuickSave {
 public:
  /// A saved level is waiting to be resumed.
  bool LoadQuickSave = false;
  int ChapterId = 0;
  int LevelId = 0;
  /// The medal the saved level can still earn, by number.
  int AccomplishmentLevel = 0;
  /// The saved nodes. An empty record has no list at all and writes no Nodes element; a file
  /// without one reads as an empty list.
  std::optional<std::vector<DTO_Node>> Nodes;

  bool operator==(const DTO_QuickSave&) const = default;

  template <class V, class Self>
  static void XmlFields(V& v, Self& r) {
    v.Element("LoadQuickSave", r.LoadQuickSave);
    v.Element("ChapterId", r.ChapterId);
    v.Element("LevelId", r.LevelId);
    v.Element("AccomplishmentLevel", r.AccomplishmentLevel);
    v.List("Nodes", "Node", r.Nodes);
  }
};

}  // namespace game
