// Generated puzzles in the game: a share code turned into a level and put in play in the puzzle
// chapter, which the game data does not hold. The level id says which puzzle it is, so that a quick
// save can bring it back: the daily puzzle's is its date (yyyymmdd, positive), and its medal is kept
// per date in the progress file like any level's; a random puzzle's is -(1 + size * 2^25 + seed),
// negative, and keeps no medal. The level's title is its share code, which the play label shows.
#pragma once

#include <optional>
#include <string>

#include "game/records/DTO_Level.h"
#include "levels/PuzzleCode.h"

namespace game {

class Puzzles {
 public:
  /// The chapter every puzzle is played in: beyond the regular, bonus and development chapters.
  static constexpr int ChapterId = 2000;
  /// Fixes "today" for the daily puzzle (YYYY-MM-DD), so that tests and scripts see one day.
  static constexpr const char* TodayVariable = "POLYLINK_TODAY";

  /// The code's level: nodes at their solution's positions with its lines, the code as title.
  static std::optional<DTO_Level> LevelOf(const levels::PuzzleCode& code, int levelId, std::string& why);
  /// Makes the code's puzzle the level in play (a fresh game data copy, the puzzle chapter, the
  /// level); with a date it is that day's daily puzzle. False with why when it cannot be made.
  static bool PutInPlay(const levels::PuzzleCode& code, const std::optional<levels::PuzzleDate>& daily, std::string& why);
  /// The day's daily puzzle in play.
  static bool PutDailyInPlay(const levels::PuzzleDate& date, std::string& why);

  /// True when the level in play is a puzzle.
  static bool InPlay();
  /// True when it is a daily puzzle (its level id is a date).
  static bool DailyInPlay();
  /// The share code of the puzzle in play; empty when none is.
  static std::string CodeInPlay();
  /// The level id of a puzzle: its date for a daily one, else its code as a negative number.
  static int LevelIdOf(const levels::PuzzleCode& code, const std::optional<levels::PuzzleDate>& daily);
  /// Whether a level id of the puzzle chapter names a puzzle this game can make.
  static bool LevelIdReads(int levelId);
  /// Puts the puzzle of a level id back in play (a quick save's); false with why.
  static bool PutLevelIdInPlay(int levelId, std::string& why);

  /// Today: POLYLINK_TODAY when it is set (nothing, with why, when it is no date), else the
  /// local date of the clock, the one thing puzzles read from it.
  static std::optional<levels::PuzzleDate> Today(std::string& why);
};

}  // namespace game
