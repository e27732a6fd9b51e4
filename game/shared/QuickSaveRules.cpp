#include "game/shared/QuickSaveRules.h"

#include <string>

#include "engine/Log.h"
#include "game/shared/Puzzles.h"

namespace game {

bool QuickSaveRules::IsWaiting(const DTO_Profile& profile) {
  return profile.QuickSave.has_value() && profile.QuickSave->LoadQuickSave;
}

bool QuickSaveRules::LevelExists(const DTO_QuickSave& quickSave, const std::optional<DTO_Game>& game) {
  // Searched here rather than through the chapter and level lookups, which log every miss: a
  // dropped save is reported once, by the caller.
  // Puzzles are not in the game data: their level id says which puzzle to make again.
  if (quickSave.ChapterId == Puzzles::ChapterId) return Puzzles::LevelIdReads(quickSave.LevelId);
  if (!game) return false;
  for (const DTO_Chapter& chapter : game->Chapters) {
    if (chapter.id != quickSave.ChapterId) continue;
    for (const DTO_Level& level : chapter.Levels) {
      if (level.id == quickSave.LevelId) return true;
    }
    return false;
  }
  return false;
}

bool QuickSaveRules::DropIfLevelMissing(DTO_Profile& profile, const std::optional<DTO_Game>& game) {
  if (!IsWaiting(profile) || LevelExists(*profile.QuickSave, game)) return false;
  engine::DebugLog("(QuickSaveRules) The quick save of chapter " + std::to_string(profile.QuickSave->ChapterId) +
                   ", level " + std::to_string(profile.QuickSave->LevelId) +
                   " names a level the game data no longer holds; it was dropped.");
  profile.QuickSave = DTO_QuickSave{};
  return true;
}

}  // namespace game
