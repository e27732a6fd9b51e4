// The progress file's record: the one profile. The only record the game writes back to disk.
#pragma once

#include <optional>

#include "game/records/DTO_Profile.h"

namespace game {

class DTO_Progress {
 public:
  std::optional<DTO_Profile> Profile;

  bool operator==(const DTO_Progress&) const = default;

  template <class V, class Self>
  static void XmlFields(V& v, Self& r) {
    v.Element("Profile", r.Profile);
  }
};

}  // namespace game
