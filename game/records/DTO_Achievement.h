// One achievement counter of a profile (coins, medals, crowns, cups or cats).
#pragma once

#include "game/constants/Enums.h"

namespace game {

class DTO_Achievement {
 public:
  /// Stored by name ("Coin").
  AchievementType Type = AchievementType::Coin;
  int Count = 0;

  bool operator==(const DTO_Achievement&) const = default;

  template <class V, class Self>
  static void XmlFields(V& v, Self& r) {
    v.Element("Type", r.Type);
    v.Element("Count", r.Count);
  }
};

}  // namespace game
