// Checks that game data holds real, playable solutions: every stored line has the length its type
// pair demands, no Positive-Negative line, lists agree on both nodes, nothing crosses, no line
// passes over a third node, nodes keep apart, and the chapters are the ones the game expects.
#pragma once

#include <string>
#include <vector>

#include "levels/Geometry.h"
#include "levels/LevelModel.h"

namespace levels {

/// What the checker holds the data to. The defaults are the shipped game's.
struct CheckRules {
  int introductionChapters = 2;
  int bonusChapterId = 100;
  int developmentToolsChapterId = 1000;
  int minIntroLevels = 6;
  int minRegularChapters = 4;
  int minRegularLevels = 12;
  int minBonusLevels = 8;
  /// Largest difference between a stored line and its required length. The game allows 0.025
  /// before it calls a line stretched; stored floats carry 7 digits, so 1e-3 leaves a wide margin.
  double lengthTolerance = 1e-3;
  /// Nodes closer than this overlap.
  double minNodeGap = 1.0;
  /// How far a line stays from the centre of every node it does not join.
  double minClearance = kMinClearance;
  /// Smallest angle (degrees) between two lines that meet at a node.
  double minLineAngle = kMinLineAngle;
  /// No node farther than this from the origin, so the figure fits the play area.
  double maxRadius = 6.0;
  /// How far the middle of a figure's bounding box may lie from the origin.
  double centreTolerance = 0.01;
  /// Skip the chapter-list rules (for checking a single exported level or a test fixture).
  bool chapterRules = true;
};

/// One row of the report table.
struct LevelSummary {
  int chapterId = 0;
  int levelId = 0;
  int nodes = 0;
  int lines = 0;
  int lockedLines = 0;
  float angle = 0.0f;
  float side = 0.0f;
  float leg = 0.0f;
  int positive = 0, negative = 0, neutral = 0;
  double minGap = 0.0;        ///< closest two nodes
  double minClearance = 0.0;  ///< closest line to a third node
  double radius = 0.0;        ///< farthest node from the origin
};

struct CheckReport {
  std::vector<std::string> faults;
  std::vector<LevelSummary> levels;
  bool ok() const { return faults.empty(); }
};

class LevelChecker {
 public:
  explicit LevelChecker(CheckRules rules = {}) : rules_(rules) {}

  CheckReport Check(const GameRecord& game) const;
  /// The checks of one level; faults are prefixed with "chapter C level L".
  void CheckLevel(int chapterId, const LevelRecord& level, CheckReport& report) const;

  /// The report table, one line per level, with a heading.
  static std::string FormatTable(const CheckReport& report);

 private:
  void CheckChapters(const GameRecord& game, CheckReport& report) const;
  CheckRules rules_;
};

}  // namespace levels
