// The player's options: the chosen background and the master volume.
#pragma once

#include "game/constants/Enums.h"

namespace game {

class DTO_Options {
 public:
  /// Stored by name ("RotationBackground").
  game::BackgroundType BackgroundType = game::BackgroundType::Color;
  /// Index into the colour or picture list of that type.
  int BackgroundIndex = 0;
  /// Master volume, 1 or 0.
  float AudioVolume = 0.0f;

  bool operator==(const DTO_Options&) const = default;

  template <class V, class Self>
  static void XmlFields(V& v, Self& r) {
    v.Element("BackgroundType", r.BackgroundType);
    v.Element("BackgroundIndex", r.BackgroundIndex);
    v.Element("AudioVolume", r.AudioVolume);
  }
};

}  // namespace game
