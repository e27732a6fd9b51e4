// The level plan: a short text that names every chapter and describes every level as a figure
// script, from which the generator writes the game data. One record per line:
//   game title="..." author="..."
//   chapter id=3 title="..." description="..."
//   level angle=72 side=2 title="..." description="..." : wheel n=5 hub=U rim=PPPNN
// A line that starts with blanks continues the figure script of the level above it as a further
// step. '#' starts a comment. Level ids count 1, 2, 3 ... within a chapter unless id= is given;
// polygon ids are made from a fixed clock that ticks per level, in the editor's export form.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "levels/Figure.h"
#include "levels/LevelModel.h"

namespace levels {

class LevelPlan {
 public:
  /// The game data the plan describes, or nothing with the plan line and its fault in error.
  /// notes, when given, receives the lines each figure left out and why.
  static std::optional<GameRecord> Generate(const std::string& planText, std::string& error,
                                            std::vector<std::string>* notes = nullptr);
  /// A figure turned into a level record: ids from 1 in figure order, positions as floats,
  /// every connection listed on both of its nodes.
  static LevelRecord ToLevel(const Figure& figure);
  /// "POLY" with month, day, year, hour, minute and second of a time given in seconds since
  /// 1 January 2000, 00:00:00.
  static std::string PolygonIdAt(long long seconds);
};

}  // namespace levels
