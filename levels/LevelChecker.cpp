/*
 * Checks a game's chapters and levels against a set of rules, collecting faults as text and one
 * summary row for each level. Check runs the chapter rules if they are switched on, then goes
 * through the levels, testing ids itself and leaving the figure to CheckLevel. CheckLevel first
 * maps node ids to indices, then turns the connection lists into a set of distinct lines, and the
 * later geometry tests work on those lines and positions. A fault does not end the check, so one
 * run reports as many as it can. FormatTable prints the rows afterwards.
 */
#include "levels/LevelChecker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "levels/Geometry.h"

namespace levels {

namespace {

// Holds positions in level.nodes, not node ids; messages translate back through level.nodes.
struct Line {
  size_t a = 0, b = 0;  // node indices, a < b
  bool locked = false;
};

// Four significant digits keep messages short: 1.7320508 prints as "1.732".
std::string Fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", v);
  return buf;
}

// "POLY" and a valid month, day, year, hour, minute, second, as the editor's export names them.
bool ValidPolygonId(const std::string& id) {
  // Four letters and fourteen digits make 18 characters. In "POLY03152024101530" the month is 03,
  // the day 15, the year 2024 and the time 10:15:30.
  if (id.size() != 18 || id.compare(0, 4, "POLY") != 0) return false;
  for (size_t i = 4; i < id.size(); ++i) {
    if (id[i] < '0' || id[i] > '9') return false;
  }
  // The loop above has let only digits through, so stoi cannot throw here. The year, at positions
  // 8 to 11, is not held to a range.
  const auto num = [&](size_t at, size_t len) { return std::stoi(id.substr(at, len)); };
  const int month = num(4, 2), day = num(6, 2), hour = num(12, 2), minute = num(14, 2), second = num(16, 2);
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour <= 23 && minute <= 59 && second <= 59;
}

}  // namespace

// Adds exactly one row to report.levels, whatever faults it finds, so the table also shows broken
// levels.
void LevelChecker::CheckLevel(int chapterId, const LevelRecord& level, CheckReport& report) const {
  const std::string where = "chapter " + std::to_string(chapterId) + " level " + std::to_string(level.id) + ": ";
  const auto fault = [&](const std::string& what) { report.faults.push_back(where + what); };

  LevelSummary row;
  row.chapterId = chapterId;
  row.levelId = level.id;
  row.nodes = static_cast<int>(level.nodes.size());
  row.angle = level.baseAngle;
  row.side = level.baseSide;

  // SolveLeg divides by the sine of the angle, so it runs only when this holds. Otherwise the leg
  // stays 0 and the length test further down is skipped.
  const bool geometryOk = std::isfinite(level.baseAngle) && level.baseAngle > 0.0f && level.baseAngle < 180.0f &&
                          std::isfinite(level.baseSide) && level.baseSide > 0.0f;
  if (!geometryOk) fault("BaseAngle must lie between 0 and 180 and BaseSide must be positive");
  row.leg = geometryOk ? SolveLeg(level.baseAngle, level.baseSide) : 0.0f;

  // Nodes: ids, types, positions.
  std::map<int, size_t> index;
  std::vector<Vec2> pos;
  for (size_t i = 0; i < level.nodes.size(); ++i) {
    const NodeRecord& n = level.nodes[i];
    // For a repeated id emplace keeps the first node, so connections naming that id lead to the
    // first one. The later node still takes part in the checks by its index.
    if (!index.emplace(n.id, i).second) fault("node id " + std::to_string(n.id) + " is used twice");
    if (n.type < 0 || n.type > 2) fault("node " + std::to_string(n.id) + " has type " + std::to_string(n.type) + " (0, 1 or 2)");
    if (!std::isfinite(n.posX) || !std::isfinite(n.posY)) fault("node " + std::to_string(n.id) + " has no finite position");
    // Pushed even when the position was faulted, because pos[i] must stay in step with
    // level.nodes[i].
    pos.push_back({n.posX, n.posY});
    // The comparison adds 1 or 0 to the count.
    row.positive += n.type == 0;
    row.negative += n.type == 1;
    row.neutral += n.type == 2;
  }

  // Connection lists: every entry a real other node, listed the same way on both nodes.
  std::set<std::pair<size_t, size_t>> seen;
  std::vector<Line> lines;
  std::vector<int> degree(level.nodes.size(), 0);
  for (size_t i = 0; i < level.nodes.size(); ++i) {
    const NodeRecord& n = level.nodes[i];
    const std::string me = "node " + std::to_string(n.id);
    // Shared by both passes, so a neighbour named as normal and again as locked counts as listed
    // twice.
    std::set<int> listed;
    for (int pass = 0; pass < 2; ++pass) {
      const bool locked = pass == 1;
      const std::vector<int>& list = locked ? n.lockedConnections : n.normalConnections;
      for (const int other : list) {
        if (!listed.insert(other).second) { fault(me + " lists node " + std::to_string(other) + " more than once"); continue; }
        if (other == n.id) { fault(me + " is joined to itself"); continue; }
        const auto it = index.find(other);
        if (it == index.end()) { fault(me + " lists node " + std::to_string(other) + ", which is not in the level"); continue; }
        const NodeRecord& o = level.nodes[it->second];
        // Looks only in the list of the same kind: if 1 has 2 as locked while 2 has 1 as normal,
        // both sides are reported.
        const std::vector<int>& back = locked ? o.lockedConnections : o.normalConnections;
        if (std::find(back.begin(), back.end(), n.id) == back.end()) {
          fault(me + " lists node " + std::to_string(other) + (locked ? " as locked" : "") + " but node " +
                std::to_string(other) + " does not list it back" + (locked ? " as locked" : ""));
        }
        ++degree[i];
        // Ordering the two indices makes both listings of a connection one key: node 3 naming 1
        // and node 1 naming 3 both give {1, 3}.
        const size_t a = std::min(i, it->second), b = std::max(i, it->second);
        // Whichever node comes first in the level decides whether the line is locked. A line that
        // is not listed back is recorded too, so its geometry is still examined.
        if (seen.insert({a, b}).second) lines.push_back({a, b, locked});
      }
    }
    // listed also holds entries rejected above, so a node with only bad entries gets those faults
    // and not this one as well.
    if (!level.nodes.empty() && listed.empty()) fault(me + " has no connection (the hint polygon would leave it out)");
  }
  row.lines = static_cast<int>(lines.size());
  for (const Line& l : lines) row.lockedLines += l.locked;

  // Lines: joinable types and the right length.
  for (const Line& l : lines) {
    const NodeRecord& a = level.nodes[l.a];
    const NodeRecord& b = level.nodes[l.b];
    const std::string name = "line " + std::to_string(a.id) + "-" + std::to_string(b.id);
    if (!TypesMayJoin(a.type, b.type)) fault(name + " joins a Positive and a Negative node");
    if (!geometryOk) continue;
    // With angle 90 and side 2, nodes of one type must be 2 apart and nodes of different types
    // 1.414.
    const double want = RequiredLength(a.type, b.type, level.baseSide, row.leg);
    const double have = Length(pos[l.b] - pos[l.a]);
    if (std::fabs(have - want) > rules_.lengthTolerance) {
      fault(name + " is " + Fmt(have) + " long but its nodes' types demand " + Fmt(want));
    }
  }

  // Nodes apart, lines clear of third nodes, no crossings, no lines lying on each other.
  row.minGap = level.nodes.size() > 1 ? 1e9 : 0.0;
  for (size_t i = 0; i < pos.size(); ++i) {
    row.radius = std::max(row.radius, Length(pos[i]));
    // Starting at i + 1 meets each pair once and never compares a node with itself.
    for (size_t j = i + 1; j < pos.size(); ++j) {
      const double d = Length(pos[j] - pos[i]);
      row.minGap = std::min(row.minGap, d);
      if (d < rules_.minNodeGap) {
        fault("nodes " + std::to_string(level.nodes[i].id) + " and " + std::to_string(level.nodes[j].id) + " are " +
              Fmt(d) + " apart (less than one node width)");
      }
    }
  }
  row.minClearance = -1.0;  // stays -1 when no line has a third node to pass
  for (const Line& l : lines) {
    const std::string name = "line " + std::to_string(level.nodes[l.a].id) + "-" + std::to_string(level.nodes[l.b].id);
    Vec2 start, end;
    // Clearance is measured from the padded part of the line, the stretch the game's ray covers. A
    // line too short to have one is left out of this test.
    const bool padded = PaddedSegment(pos[l.a], pos[l.b], start, end);
    for (size_t k = 0; k < pos.size() && padded; ++k) {
      if (k == l.a || k == l.b) continue;
      const double d = DistanceToSegment(pos[k], start, end);
      // The first distance replaces the -1 marker; a plain minimum would keep -1 for good.
      row.minClearance = row.minClearance < 0.0 ? d : std::min(row.minClearance, d);
      if (d < rules_.minClearance) {
        fault(name + " passes " + Fmt(d) + " from the centre of node " + std::to_string(level.nodes[k].id));
      }
    }
  }
  for (size_t x = 0; x < lines.size(); ++x) {
    for (size_t y = x + 1; y < lines.size(); ++y) {
      const Line& p = lines[x];
      const Line& q = lines[y];
      const std::string names = "lines " + std::to_string(level.nodes[p.a].id) + "-" + std::to_string(level.nodes[p.b].id) +
                                " and " + std::to_string(level.nodes[q.a].id) + "-" + std::to_string(level.nodes[q.b].id);
      size_t shared = SIZE_MAX, pOther = 0, qOther = 0;
      if (p.a == q.a) { shared = p.a; pOther = p.b; qOther = q.b; }
      else if (p.a == q.b) { shared = p.a; pOther = p.b; qOther = q.a; }
      else if (p.b == q.a) { shared = p.b; pOther = p.a; qOther = q.b; }
      else if (p.b == q.b) { shared = p.b; pOther = p.a; qOther = q.a; }
      if (shared == SIZE_MAX) {
        // Lines with a common node always touch there, so only lines without one can be put to
        // this test. Touching counts as crossing.
        if (SegmentsIntersect(pos[p.a], pos[p.b], pos[q.a], pos[q.b])) fault(names + " cross");
        continue;
      }
      // Measured at the shared node between the two far ends, so 0 means that one line runs along
      // the other.
      const double angle = AngleAt(pos[shared], pos[pOther], pos[qOther]);
      if (angle < rules_.minLineAngle) fault(names + " meet at " + Fmt(angle) + " degrees and lie on each other");
    }
  }

  if (row.radius > rules_.maxRadius) fault("a node lies " + Fmt(row.radius) + " from the origin (the figure must fit within " + Fmt(rules_.maxRadius) + ")");
  if (!pos.empty()) {
    double minX = pos[0].x, maxX = minX, minY = pos[0].y, maxY = minY;
    for (const Vec2& p : pos) {
      minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
    }
    // The middle of the bounding box, not the mean of the nodes: x from -1 to 3 gives cx = 1
    // wherever the other nodes lie.
    const double cx = (minX + maxX) * 0.5, cy = (minY + maxY) * 0.5;
    if (std::fabs(cx) > rules_.centreTolerance || std::fabs(cy) > rules_.centreTolerance) {
      fault("the figure is centred on (" + Fmt(cx) + ", " + Fmt(cy) + "), not on the origin");
    }
  }
  report.levels.push_back(row);
}

// Works on chapter ids and level counts only. When an id is used twice, the first chapter with it
// is the one judged. The map points into game.chapters, which stays unchanged meanwhile.
void LevelChecker::CheckChapters(const GameRecord& game, CheckReport& report) const {
  const auto fault = [&](const std::string& what) { report.faults.push_back(what); };
  std::map<int, const ChapterRecord*> byId;
  for (const ChapterRecord& c : game.chapters) {
    if (!byId.emplace(c.id, &c).second) fault("chapter id " + std::to_string(c.id) + " is used twice");
  }
  // Returns -1 for a missing chapter, so that it can be told from one with 0 levels. The count
  // test comes first because byId[id] alone would insert a null entry.
  const auto levelsOf = [&](int id) { return byId.count(id) ? static_cast<int>(byId[id]->levels.size()) : -1; };

  for (int id = 1; id <= rules_.introductionChapters; ++id) {
    const int n = levelsOf(id);
    if (n < 0) fault("introduction chapter " + std::to_string(id) + " is missing");
    else if (n < rules_.minIntroLevels) fault("introduction chapter " + std::to_string(id) + " has " + std::to_string(n) + " levels (at least " + std::to_string(rules_.minIntroLevels) + ")");
  }
  // Regular chapters follow the introduction without a gap: a chapter's id picks its preview atlas.
  int regular = 0;
  // The map runs in ascending id order, which the gap test relies on. With 3 introduction chapters
  // and regular ids 4, 5, 7, the third should be 6, so 7 is reported; a following 8 is too, as 7
  // was expected there.
  for (const auto& [id, chapter] : byId) {
    if (id <= rules_.introductionChapters || id == rules_.bonusChapterId || id == rules_.developmentToolsChapterId) continue;
    ++regular;
    if (id != rules_.introductionChapters + regular) fault("chapter " + std::to_string(id) + " leaves a gap in the chapter ids");
    const int n = static_cast<int>(chapter->levels.size());
    if (n < rules_.minRegularLevels) fault("chapter " + std::to_string(id) + " has " + std::to_string(n) + " levels (at least " + std::to_string(rules_.minRegularLevels) + ")");
  }
  if (regular < rules_.minRegularChapters) fault("there are " + std::to_string(regular) + " regular chapters (at least " + std::to_string(rules_.minRegularChapters) + ")");
  const int bonus = levelsOf(rules_.bonusChapterId);
  if (bonus < 0) fault("the bonus chapter " + std::to_string(rules_.bonusChapterId) + " is missing");
  else if (bonus < rules_.minBonusLevels) fault("the bonus chapter has " + std::to_string(bonus) + " levels (at least " + std::to_string(rules_.minBonusLevels) + ")");

  // The editor starts from level 1 of the development tools chapter and expects it empty.
  const auto dev = byId.find(rules_.developmentToolsChapterId);
  // Stays null both when the chapter is missing and when it has no level 1, so one message covers
  // the two cases.
  const LevelRecord* tmpl = nullptr;
  if (dev != byId.end()) {
    for (const LevelRecord& l : dev->second->levels) {
      if (l.id == 1) { tmpl = &l; break; }
    }
  }
  if (!tmpl) fault("the development tools chapter " + std::to_string(rules_.developmentToolsChapterId) + " has no level 1 for the editor");
  else if (!tmpl->nodes.empty()) fault("the editor's template level must have no nodes");
}

// Chapter faults come before level faults in the report, and levels keep the order of the game
// data.
CheckReport LevelChecker::Check(const GameRecord& game) const {
  CheckReport report;
  if (rules_.chapterRules) CheckChapters(game, report);
  // Spans the whole game, while levelIds starts afresh in each chapter: two chapters may both have
  // a level 1, but no two levels may share a PolygonId.
  std::set<std::string> polygonIds;
  for (const ChapterRecord& chapter : game.chapters) {
    std::set<int> levelIds;
    for (const LevelRecord& level : chapter.levels) {
      const std::string where = "chapter " + std::to_string(chapter.id) + " level " + std::to_string(level.id) + ": ";
      if (!levelIds.insert(level.id).second) report.faults.push_back(where + "level id is used twice in the chapter");
      if (!ValidPolygonId(level.polygonId)) report.faults.push_back(where + "PolygonId '" + level.polygonId + "' is not of the form POLY<month><day><year><hour><minute><second>");
      else if (!polygonIds.insert(level.polygonId).second) report.faults.push_back(where + "PolygonId " + level.polygonId + " is used by another level");
      CheckLevel(chapter.id, level, report);
    }
  }
  return report;
}

// The column widths of the heading and the rows must be changed together, or the table loses its
// alignment.
std::string LevelChecker::FormatTable(const CheckReport& report) {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line, "%7s %5s %5s %5s %6s %6s %6s %6s %3s %3s %3s %6s %6s %6s\n", "chapter", "level", "nodes",
                "lines", "locked", "angle", "side", "leg", "P", "N", "U", "gap", "clear", "radius");
  out += line;
  for (const LevelSummary& r : report.levels) {
    // Clearance is printed as text because it may be absent. The default is six characters wide,
    // like a formatted number.
    char clear[16] = "     -";
    if (r.minClearance >= 0.0) std::snprintf(clear, sizeof clear, "%6.3f", r.minClearance);
    std::snprintf(line, sizeof line, "%7d %5d %5d %5d %6d %6g %6g %6.4g %3d %3d %3d %6.3f %6s %6.3f\n", r.chapterId, r.levelId,
                  r.nodes, r.lines, r.lockedLines, static_cast<double>(r.angle), static_cast<double>(r.side),
                  static_cast<double>(r.leg), r.positive, r.negative, r.neutral, r.minGap, clear, r.radius);
    out += line;
  }
  return out;
}

}  // namespace levels
