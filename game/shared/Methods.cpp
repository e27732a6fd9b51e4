/*
 * Finds a chapter in a game record, or a level in a chapter record, by scanning the list from the
 * front and handing back a copy. The text overloads parse the id and pass it to the int ones, and
 * the optional overloads check that the record is there and pass it to the plain ones. The result
 * of GetChapter can go straight into GetLevel, so a failed chapter lookup ends as an empty level
 * without a second log line.
 */
#include "game/shared/Methods.h"

#include "common/helpers/XMLHelper.h"
#include "engine/Log.h"

namespace game {

std::optional<DTO_Chapter> Methods::GetChapter(const DTO_Game& dto_game, int chapterId) {
  for (const DTO_Chapter& chapter : dto_game.Chapters) {
    // The return copies the chapter with its levels, so changing the result leaves dto_game as it
    // was.
    if (chapter.id == chapterId) return chapter;
  }
  engine::DebugLog("(Shared.Methods.GetChapter) Error: Could not find a Chapter with the provided ID.");
  return std::nullopt;
}

std::optional<DTO_Chapter> Methods::GetChapter(const std::optional<DTO_Game>& dto_game, int chapterId) {
  if (!dto_game) return std::nullopt;
  // The dereference picks the plain overload; passing the optional itself would call this method
  // again without end.
  return GetChapter(*dto_game, chapterId);
}

std::optional<DTO_Chapter> Methods::GetChapter(const DTO_Game& dto_game, std::string_view chapterId) {
  const std::optional<int> id = common::XMLHelper::ParseInt(chapterId);
  // Tests whether parsing gave a value, not the value itself, so "0" is still looked up as id 0.
  if (!id) {
    engine::DebugLog("(Shared.Methods.GetChapter) Error: Failed to parse Chapter ID String to Integer.");
    return std::nullopt;
  }
  return GetChapter(dto_game, *id);
}

std::optional<DTO_Chapter> Methods::GetChapter(const std::optional<DTO_Game>& dto_game, std::string_view chapterId) {
  if (!dto_game) return std::nullopt;
  return GetChapter(*dto_game, chapterId);
}

std::optional<DTO_Level> Methods::GetLevel(const DTO_Chapter& dto_chapter, int levelId) {
  for (const DTO_Level& level : dto_chapter.Levels) {
    if (level.id == levelId) return level;
  }
  engine::DebugLog("(Shared.Methods.GetLevel) Error: Could not find a Level with the provided ID.");
  return std::nullopt;
}

std::optional<DTO_Level> Methods::GetLevel(const std::optional<DTO_Chapter>& dto_chapter, int levelId) {
  if (!dto_chapter) return std::nullopt;
  return GetLevel(*dto_chapter, levelId);
}

std::optional<DTO_Level> Methods::GetLevel(const DTO_Chapter& dto_chapter, std::string_view levelId) {
  const std::optional<int> id = common::XMLHelper::ParseInt(levelId);
  if (!id) {
    engine::DebugLog("(Shared.Methods.GetLevel) Error: Failed to parse Level ID String to Integer.");
    return std::nullopt;
  }
  return GetLevel(dto_chapter, *id);
}

std::optional<DTO_Level> Methods::GetLevel(const std::optional<DTO_Chapter>& dto_chapter, std::string_view levelId) {
  if (!dto_chapter) return std::nullopt;
  return GetLevel(*dto_chapter, levelId);
}

}  // namespace game
