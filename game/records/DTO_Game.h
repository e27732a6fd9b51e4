// The game data: every chapter with its levels and nodes, as the game data asset holds them.
// Copies are deep: a copied game, chapter or level never shares a record with its source.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/records/DTO_Chapter.h"

namespace game {

class DTO_Game {
 public:
  /// Carried, not shown.
  std::optional<std::string> Title;
  /// In file order.
  std::vector<DTO_Chapter> Chapters;

  bool operator==(const DTO_Game&) const = default;

  template <class V, class Self>
  static void XmlFields(V& v, Self& r) {
    v.Element("Title", r.Title);
    v.List("Chapters", "Chapter", r.Chapters);
  }
};

}  // namespace game
