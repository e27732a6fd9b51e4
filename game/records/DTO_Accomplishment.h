// The best medal a profile holds for one level.
#pragma once

#include <optional>
#include <string>

namespace game {

class DTO_Accomplishment {
 public:
  int ChapterId = 0;
  int LevelId = 0;
  /// An AccomplishmentLevel value, stored as its number (0 None to 4 IV).
  int AccomplishmentLevel = 0;
  /// A level of the player's own (an exported file, played in the development tools chapter) is
  /// known by its polygon id; absent for the game's levels, whose ids say which they are.
  std::optional<std::string> PolygonId;

  bool operator==(const DTO_Accomplishment&) const = default;

  template <class V, class Self>
  static void XmlFields(V& v, Self& r) {
    v.Element("ChapterId", r.ChapterId);
    v.Element("LevelId", r.LevelId);
    v.Element("AccomplishmentLevel", r.AccomplishmentLevel);
    v.Element("PolygonId", r.PolygonId);
  }
};

}  // namespace game
