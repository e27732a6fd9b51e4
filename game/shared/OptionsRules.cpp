/*
 * Gives scenes a profile's options record, filled in on first request, and converts background
 * types to card keys and from text.
 */
#include "game/shared/OptionsRules.h"

#include "common/constants/EnumNames.h"
#include "common/helpers/XMLHelper.h"
#include "game/shared/Session.h"

namespace game {

DTO_Options* OptionsRules::CheckOptions() {
  if (!Session::dto_Progress.Profile) return nullptr;
  DTO_Profile& profile = *Session::dto_Progress.Profile;
  if (!profile.Options) {
    DTO_Options options;
    options.BackgroundType = Session::DefaultBackgroundType;
    options.BackgroundIndex = Session::DefaultBackgroundIndex;
    // A new profile starts silent; the options scene's switch turns the sound on.
    options.AudioVolume = 0.0f;
    profile.Options = options;
  }
  // Points into the session's progress record, so changes through it reach the next save; fetch it
  // again after a load or reset.
  return &*profile.Options;
}

std::string OptionsRules::CardKey(BackgroundType type, int index) {
  // The colon keeps pairs apart: type 1 with index 12 gives "1:12", type 11 with index 2 gives
  // "11:2".
  return std::to_string(static_cast<int>(type)) + ":" + std::to_string(index);
}

std::optional<BackgroundType> OptionsRules::ParseBackgroundType(const std::string& text) {
  if (const std::optional<BackgroundType> named = common::EnumFromName<BackgroundType>(text)) return named;
  const std::optional<int> number = common::XMLHelper::ParseInt(text);
  // A number without an enum name is refused here, before it can pass as a type.
  if (!number || common::EnumName(static_cast<BackgroundType>(*number)).empty()) return std::nullopt;
  return static_cast<BackgroundType>(*number);
}

}  // namespace game
