/*
 * Puts generated puzzles in play as a chapter of one level, and turns puzzles into level ids and
 * back. Every way in ends in PutInPlay, which builds the level through LevelOf and then fills the
 * session's game, chapter and level; the InPlay queries read the last two. A positive id is a
 * daily puzzle's date number, a negative one packs a size and a seed. LevelIdOf packs, DateOf and
 * CodeOf unpack, so they must change together.
 */
#include "game/shared/Puzzles.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "game/records/DTO_Chapter.h"
#include "game/shared/Session.h"
#include "levels/PuzzleGenerator.h"

namespace game {

std::optional<DTO_Level> Puzzles::LevelOf(const levels::PuzzleCode& code, int levelId, std::string& why) {
  std::optional<levels::Puzzle> puzzle = levels::PuzzleGenerator::Generate(code.size, code.seed, &why);
  if (!puzzle) {
    why = code.ToString() + ": " + why;
    return std::nullopt;
  }
  DTO_Level level;
  level.id = levelId;
  level.Title = code.ToString();
  level.Author = "Polylink";
  level.BaseAngle = puzzle->level.baseAngle;
  level.BaseSide = puzzle->level.baseSide;
  for (const levels::NodeRecord& record : puzzle->level.nodes) {
    DTO_Node node;
    node.id = record.id;
    node.Type = record.type;
    node.PosX = record.posX;
    node.PosY = record.posY;
    node.NormalConnections = record.normalConnections;
    node.LockedConnections = record.lockedConnections;
    level.Nodes.push_back(std::move(node));
  }
  return level;
}

bool Puzzles::PutInPlay(const levels::PuzzleCode& code, const std::optional<levels::PuzzleDate>& daily, std::string& why) {
  // The level is built before the session is touched, so a failed generation leaves what was in
  // play.
  std::optional<DTO_Level> level = LevelOf(code, LevelIdOf(code, daily), why);
  if (!level) return false;
  DTO_Chapter chapter;
  chapter.id = ChapterId;
  chapter.Title = "Puzzles";
  chapter.Levels.push_back(*level);
  Session::dto_Game = Session::DTO_GameFromXML;
  Session::dto_Chapter = std::move(chapter);
  Session::dto_Level = std::move(level);
  return true;
}

bool Puzzles::PutDailyInPlay(const levels::PuzzleDate& date, std::string& why) {
  return PutInPlay(levels::PuzzleCode::Daily(date), date, why);
}

bool Puzzles::InPlay() { return Session::dto_Chapter && Session::dto_Chapter->id == ChapterId && Session::dto_Level; }

bool Puzzles::DailyInPlay() { return InPlay() && Session::dto_Level->id > 0; }

std::string Puzzles::CodeInPlay() { return InPlay() ? Session::dto_Level->Title.value_or("") : std::string(); }

namespace {
std::optional<levels::PuzzleDate> DateOf(int levelId) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", levelId / 10000 % 10000, levelId / 100 % 100, levelId % 100);
  std::string why;
  std::optional<levels::PuzzleDate> date = levels::PuzzleDate::Parse(text, why);
  // The modulo drops digits above the eighth, so 120270104 also reads as 2027-01-04; comparing the
  // numbers turns such ids away.
  return date && date->Number() == levelId ? date : std::nullopt;
}
std::optional<levels::PuzzleCode> CodeOf(int levelId) {
  if (levelId >= 0) return std::nullopt;
  // Widened before negating, since the lowest int has no positive counterpart. Id -1 gives 0,
  // which is size 0 and seed 0.
  const long long n = -static_cast<long long>(levelId) - 1;
  const long long size = n / levels::PuzzleGenerator::kSeedLimit;
  if (size > static_cast<long long>(levels::PuzzleSize::Large)) return std::nullopt;
  return levels::PuzzleCode{static_cast<levels::PuzzleSize>(size),
                            static_cast<std::uint32_t>(n % levels::PuzzleGenerator::kSeedLimit)};
}
}  // namespace

int Puzzles::LevelIdOf(const levels::PuzzleCode& code, const std::optional<levels::PuzzleDate>& daily) {
  if (daily) return daily->Number();
  // The added 1 keeps size 0 with seed 0 off id 0, which names no puzzle. A seed must stay below
  // kSeedLimit or it would spill into the size.
  return -(1 + static_cast<int>(code.size) * static_cast<int>(levels::PuzzleGenerator::kSeedLimit) + static_cast<int>(code.seed));
}

bool Puzzles::LevelIdReads(int levelId) { return levelId > 0 ? DateOf(levelId).has_value() : CodeOf(levelId).has_value(); }

bool Puzzles::PutLevelIdInPlay(int levelId, std::string& why) {
  // A positive id that is no date falls through to CodeOf, which refuses it, and so ends at the
  // message below.
  if (const std::optional<levels::PuzzleDate> date = levelId > 0 ? DateOf(levelId) : std::nullopt) return PutDailyInPlay(*date, why);
  if (const std::optional<levels::PuzzleCode> code = CodeOf(levelId)) return PutInPlay(*code, std::nullopt, why);
  why = "level " + std::to_string(levelId) + " of the puzzle chapter names no puzzle";
  return false;
}

std::optional<levels::PuzzleDate> Puzzles::Today(std::string& why) {
  // A value that does not parse gives no date; only an unset or empty variable falls back to the
  // clock.
  if (const char* fixed = std::getenv(TodayVariable); fixed != nullptr && *fixed != '\0') {
    std::optional<levels::PuzzleDate> date = levels::PuzzleDate::Parse(fixed, why);
    if (!date) why = std::string(TodayVariable) + ": " + why;
    return date;
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0: 127 and 0 mean January 2027.
  return levels::PuzzleDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace game
