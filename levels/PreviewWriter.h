// Preview pictures of levels for the stage cards: the target figure in white (its plane, lines and
// node dots) on a transparent ground, as SVG, one file per level named after its PolygonId.
#pragma once

#include <string>

#include "levels/LevelModel.h"

namespace levels {

class PreviewWriter {
 public:
  /// The preview of one level.
  static std::string Preview(const LevelRecord& level);
  /// A larger drawing for checking a level by eye: node types in colour, node ids, locked lines
  /// dashed, and the play-area circle the checker allows.
  static std::string Diagram(const LevelRecord& level, double maxRadius);
  /// The folder below the previews root that holds a chapter's pictures.
  static std::string FolderOf(int chapterId, int bonusChapterId);
};

}  // namespace levels
