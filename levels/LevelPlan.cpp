/*
 * Turns plan text into game records in two passes: the first joins continuation lines to their
 * record, the second reads the records in order. Game, chapter and level records build on what
 * came before, since authors, level ids and the clock behind the polygon ids carry over from one
 * record to the next. A level's script goes through the figure builder and then ToLevel, and
 * Generate adds the id and texts afterwards. The first fault ends the run with no game data.
 */
#include "levels/LevelPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "levels/FigureScript.h"

namespace levels {

namespace {

// The plan's clock starts at 14 March 2025, 09:00:00; each level is two minutes and a bit later
// than the one before, and each chapter starts on a new day.
constexpr bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// Adds up whole years, whole months and the days before the given one, so month and day count from
// 1: 2 January 2000 at hour 0 gives 86400. Years before 2000 add no days.
constexpr long long SecondsSince2000(int year, int month, int day, int hour) {
  long long days = 0;
  for (int y = 2000; y < year; ++y) days += Leap(y) ? 366 : 365;
  const int lengths[12] = {31, Leap(year) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m < month; ++m) days += lengths[m - 1];
  return (days + day - 1) * 86'400LL + hour * 3'600LL;
}
constexpr long long kClockStart = SecondsSince2000(2025, 3, 14, 9);
constexpr long long kLevelTick = 137;
constexpr long long kChapterTick = 86'400;

// Narrows a coordinate to the float that the game data stores.
float ToStored(double v) {
  // Centring leaves rounding dust such as 1e-16 where a coordinate is 0; store a clean 0.
  if (std::fabs(v) < 5e-7) return 0.0f;
  return static_cast<float>(v);
}

// Succeeds only if the whole value is a number: "72" passes, while a missing key, an empty value
// or "72x" fails.
bool ReadFloat(const std::map<std::string, std::string>& args, const char* key, float& out) {
  const auto it = args.find(key);
  if (it == args.end()) return false;
  char* end = nullptr;
  out = std::strtof(it->second.c_str(), &end);
  return end != it->second.c_str() && *end == '\0';
}

std::string Value(const std::map<std::string, std::string>& args, const char* key, const std::string& fallback = {}) {
  const auto it = args.find(key);
  return it == args.end() ? fallback : it->second;
}

}  // namespace

std::string LevelPlan::PolygonIdAt(long long seconds) {
  long long days = seconds / 86'400;
  const long long rest = seconds % 86'400;
  int year = 2000;
  while (days >= (Leap(year) ? 366 : 365)) days -= Leap(year++) ? 366 : 365;
  const int lengths[12] = {31, Leap(year) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Month and the days left both count from 0 here, hence the + 1 when printing. Day index 72 of
  // 2025 loses 31 and 28, leaving month 2 and day 13, printed as 0314.
  int month = 0;
  while (days >= lengths[month]) days -= lengths[month++];
  if (seconds < 0) seconds = 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "POLY%02d%02d%04d%02lld%02lld%02lld", month + 1, static_cast<int>(days) + 1, year,
                rest / 3600, (rest / 60) % 60, rest % 60);
  return buf;
}

// Leaves id, texts and polygonId at their defaults; Generate fills them in.
LevelRecord LevelPlan::ToLevel(const Figure& figure) {
  LevelRecord level;
  level.baseAngle = figure.BaseAngle();
  level.baseSide = figure.BaseSide();
  const auto& nodes = figure.Nodes();
  // Each edge goes under both of its ends, by node index from 0; the ids written below are index +
  // 1.
  std::vector<std::vector<std::pair<int, bool>>> links(nodes.size());
  for (const FigureEdge& e : figure.Edges()) {
    links[static_cast<size_t>(e.a)].push_back({e.b, e.locked});
    links[static_cast<size_t>(e.b)].push_back({e.a, e.locked});
  }
  for (size_t i = 0; i < nodes.size(); ++i) {
    NodeRecord n;
    n.id = static_cast<int>(i) + 1;
    n.type = nodes[i].type;
    n.posX = ToStored(nodes[i].pos.x);
    n.posY = ToStored(nodes[i].pos.y);
    // Sorting by the other node's index makes the lists independent of the order in which the
    // figure holds its edges.
    std::sort(links[i].begin(), links[i].end());
    for (const auto& [other, locked] : links[i]) (locked ? n.lockedConnections : n.normalConnections).push_back(other + 1);
    level.nodes.push_back(std::move(n));
  }
  return level;
}

std::optional<GameRecord> LevelPlan::Generate(const std::string& planText, std::string& error,
                                              std::vector<std::string>* notes) {
  GameRecord game;
  std::string gameAuthor = "Polylink";
  // One day early, because the first chapter record moves the clock on to the next day, which is
  // then kClockStart itself.
  long long clock = kClockStart - kChapterTick;

  // Gather records with their continuation lines first, so a level's script is complete.
  struct Record {
    int line = 0;
    std::string text;
  };
  std::vector<Record> records;
  std::stringstream in(planText);
  std::string raw;
  for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
    // Without this, an empty line with a Windows line end would not count as blank and would
    // become a record.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    bool quoted = false;
    // A '#' within quotes is part of a title or description; the quote state starts afresh on each
    // line.
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '"') quoted = !quoted;
      if (raw[i] == '#' && !quoted) { raw.resize(i); break; }
    }
    // Blank and comment lines do not close a record, so a continuation may follow them.
    if (raw.find_first_not_of(" \t") == std::string::npos) continue;
    if (raw[0] == ' ' || raw[0] == '\t') {
      if (records.empty()) { error = "line " + std::to_string(lineNo) + ": continuation without a record"; return std::nullopt; }
      // The ';' separates the steps of a script.
      records.back().text += ";" + raw;
    } else {
      records.push_back({lineNo, raw});
    }
  }

  for (const Record& rec : records) {
    // A fault in a continuation line is reported under the line where its record starts.
    const std::string at = "plan line " + std::to_string(rec.line) + ": ";
    // The first colon outside quotes ends the arguments, so titles may hold colons and later
    // colons belong to the script.
    const auto colon = [&] {
      bool quoted = false;
      for (size_t i = 0; i < rec.text.size(); ++i) {
        if (rec.text[i] == '"') quoted = !quoted;
        if (rec.text[i] == ':' && !quoted) return i;
      }
      return std::string::npos;
    }();
    const std::string head = rec.text.substr(0, colon);
    const std::string script = colon == std::string::npos ? std::string() : rec.text.substr(colon + 1);
    std::string kind;
    std::map<std::string, std::string> args;
    if (!ParseArguments(head, kind, args, error)) { error = at + error; return std::nullopt; }

    if (kind == "game") {
      game.title = Value(args, "title");
      gameAuthor = Value(args, "author", gameAuthor);
    } else if (kind == "chapter") {
      ChapterRecord chapter;
      // atoi gives 0 for text that is no number, so a missing id and an unreadable one are refused
      // alike.
      chapter.id = std::atoi(Value(args, "id", "0").c_str());
      if (chapter.id == 0) { error = at + "a chapter needs id="; return std::nullopt; }
      chapter.author = Value(args, "author", gameAuthor);
      chapter.title = Value(args, "title");
      chapter.description = Value(args, "description");
      game.chapters.push_back(std::move(chapter));
      // Moves to 09:00 on the next day, however many levels the last chapter had, so adding a
      // level does not normally shift the polygon ids of later chapters.
      clock = (clock / kChapterTick + 1) * kChapterTick + (kClockStart % kChapterTick);
    } else if (kind == "level") {
      if (game.chapters.empty()) { error = at + "a level before any chapter"; return std::nullopt; }
      ChapterRecord& chapter = game.chapters.back();
      float angle = 0.0f, side = 0.0f;
      if (!ReadFloat(args, "angle", angle) || !ReadFloat(args, "side", side)) {
        error = at + "a level needs angle= and side=";
        return std::nullopt;
      }
      LevelRecord level;
      // A level without steps is kept, with its angle and side but no nodes.
      if (script.find_first_not_of(" \t;") == std::string::npos) {
        level.baseAngle = angle;
        level.baseSide = side;
      } else {
        std::optional<Figure> figure = FigureScript::Build(script, angle, side, error);
        if (!figure) { error = at + error; return std::nullopt; }
        // This replaces the whole record, so the id and texts must be set after it.
        level = ToLevel(*figure);
        if (notes) {
          for (const std::string& n : figure->Notes()) notes->push_back(at + n);
        }
      }
      // Counting goes on from the last level's id: after id=10 the next level gets 11.
      level.id = args.count("id") ? std::atoi(args["id"].c_str())
                                  : (chapter.levels.empty() ? 1 : chapter.levels.back().id + 1);
      level.author = Value(args, "author", chapter.author);
      level.title = Value(args, "title");
      level.description = Value(args, "description");
      // The first level of the first chapter gets POLY03142025090000 and the next, 137 seconds
      // later, POLY03142025090217. Inserting a level therefore changes the ids of those after it
      // in the chapter.
      level.polygonId = PolygonIdAt(clock);
      clock += kLevelTick;
      chapter.levels.push_back(std::move(level));
    } else {
      error = at + "expected game, chapter or level, got '" + kind + "'";
      return std::nullopt;
    }
  }
  return game;
}

}  // namespace levels
