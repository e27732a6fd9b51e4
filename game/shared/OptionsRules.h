// The player's options record as the scenes that read it expect it: always there once a profile
// is. Shared by the options scene and every scene's background controller.
#pragma once

#include <optional>
#include <string>

#include "game/constants/Enums.h"
#include "game/records/DTO_Options.h"

namespace game {

class OptionsRules {
 public:
  /// The profile's options record; a profile without one gets the session's default background
  /// and the sound off (volume 0). Null without a profile. In memory only: the next save writes it.
  static DTO_Options* CheckOptions();
  /// The key a background card is registered under: the type's number, ":" and the index.
  static std::string CardKey(BackgroundType type, int index);
  /// A type written by name ("Background") or by number ("1"); nothing for anything else.
  static std::optional<BackgroundType> ParseBackgroundType(const std::string& text);
};

}  // namespace game
