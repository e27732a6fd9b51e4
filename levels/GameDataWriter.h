// Writes the tools' records as game data XML: the element layout the game reads, every float in
// the shortest text that reads back to the same value.
#pragma once

#include <string>

#include "levels/LevelModel.h"

namespace levels {

class GameDataWriter {
 public:
  /// The whole document, with an XML declaration and two-blank indentation.
  static std::string Write(const GameRecord& game);
  /// One Level element alone, as the editor's export hands a level over for pasting.
  static std::string WriteLevel(const LevelRecord& level);
  /// A float in the game's invariant form ("2", "0.5", "-1.25").
  static std::string FormatFloat(float value);
};

}  // namespace levels
