// One chapter of the game data and its levels in file order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/records/DTO_Level.h"

namespace game {

class DTO_Chapter {
 public:
  /// Carried, not shown.
  std::optional<std::string> Author;
  std::optional<std::string> Title;
  std::optional<std::string> Description;
  /// Chapter id (XML attribute). Regular chapters are 1, 2, 3, ... (they pick preview atlases).
  int id = 0;
  std::vector<DTO_Level> Levels;

  bool operator==(const DTO_Chapter&) const = default;

  template <class V, class Self>
  static void XmlFields(V& v, Self& r) {
    v.Attribute("id", r.id);
    v.Element("Author", r.Author);
    v.Element("Title", r.Title);
    v.Element("Description", r.Description);
    v.List("Levels", "Level", r.Levels);
  }
};

}  // namespace game
