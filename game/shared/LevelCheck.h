// The editor's look at a level before it is exported: the checks of levels/LevelChecker.h that
// `levels validate` holds the shipped levels to (line lengths, crossings, lines over nodes,
// Positive-Negative lines, unmet connection counts), run on the level as the export writes it.
#pragma once

#include <string>
#include <vector>

#include "game/shared/LevelExport.h"

namespace game {

class LevelCheck {
 public:
  /// What is wrong with the exported nodes `written` (positions as written, connected nodes only)
  /// of a level with this angle and side, one sentence each; empty for a valid level. `boardNodes`
  /// adds a finding for each node that has no line and so is left out of the export.
  static std::vector<std::string> Findings(const std::vector<LevelExport::Node>& written, float baseAngle,
                                           float baseSide, const std::vector<LevelExport::Node>& boardNodes = {});
};

}  // namespace game
