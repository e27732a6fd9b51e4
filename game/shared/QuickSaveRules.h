// Which quick save may be resumed: one whose level is still in the game data, and only into that
// level. Shared by the scenes that offer and resume it.
#pragma once

#include <optional>

#include "game/records/DTO_Game.h"
#include "game/records/DTO_Profile.h"
#include "game/records/DTO_QuickSave.h"

namespace game {

class QuickSaveRules {
 public:
  /// True when the profile holds a quick save waiting to be resumed.
  static bool IsWaiting(const DTO_Profile& profile);
  /// True when the game data holds the saved chapter and, in it, the saved level.
  static bool LevelExists(const DTO_QuickSave& quickSave, const std::optional<DTO_Game>& game);
  /// Replaces a waiting quick save whose level the game data no longer holds by an empty record
  /// (in memory; the next save writes it) and writes one debug-log line. True when it was dropped.
  static bool DropIfLevelMissing(DTO_Profile& profile, const std::optional<DTO_Game>& game);
  /// True when the quick save is of this chapter and level.
  static bool IsFor(const DTO_QuickSave& quickSave, int chapterId, int levelId) {
    return quickSave.ChapterId == chapterId && quickSave.LevelId == levelId;
  }
};

}  // namespace game
