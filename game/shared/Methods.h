// Lookups of the game layer: copies of a chapter or a level by id, for the scene that plays it.
#pragma once

#include <optional>
#include <string_view>

#include "game/records/DTO_Game.h"

namespace game {

class Methods {
 public:
  /// A copy of the first chapter (file order) with `chapterId`, or nothing. An absent game gives
  /// nothing silently; a missing id writes a line to the debug log.
  static std::optional<DTO_Chapter> GetChapter(const DTO_Game& dto_game, int chapterId);
  static std::optional<DTO_Chapter> GetChapter(const std::optional<DTO_Game>& dto_game, int chapterId);
  /// The same after reading `chapterId` as a decimal int; a text that is not one is logged.
  static std::optional<DTO_Chapter> GetChapter(const DTO_Game& dto_game, std::string_view chapterId);
  static std::optional<DTO_Chapter> GetChapter(const std::optional<DTO_Game>& dto_game, std::string_view chapterId);

  /// A copy of the first level (file order) with `levelId`, or nothing; as GetChapter.
  static std::optional<DTO_Level> GetLevel(const DTO_Chapter& dto_chapter, int levelId);
  static std::optional<DTO_Level> GetLevel(const std::optional<DTO_Chapter>& dto_chapter, int levelId);
  static std::optional<DTO_Level> GetLevel(const DTO_Chapter& dto_chapter, std::string_view levelId);
  static std::optional<DTO_Level> GetLevel(const std::optional<DTO_Chapter>& dto_chapter, std::string_view levelId);
};

}  // namespace game
