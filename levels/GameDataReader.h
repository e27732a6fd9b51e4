// Reads a game data document (root "Game"), or one exported level (root "Level"), into the tools' records, with the value forms the game
// accepts: decimal ints with an optional sign, invariant floats. Unknown elements are skipped.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "levels/LevelModel.h"

namespace levels {

class GameDataReader {
 public:
  /// The parsed game, or nothing with the reason in error.
  static std::optional<GameRecord> Parse(const std::string& xml, std::string& error);
  /// Reads and parses a file; error names the file on failure.
  static std::optional<GameRecord> ReadFile(const std::string& path, std::string& error);
  /// One level as the editor exports it (root "Level", an empty id read as 0), or nothing with the
  /// reason in error.
  static std::optional<LevelRecord> ParseLevel(const std::string& xml, std::string& error);
  /// True when the document's root is a lone "Level".
  static bool IsLevel(const std::string& xml);
};

/// The largest file the tool reads (16 MiB, fifty times the shipped game data; an exported level is
/// a few KB).
inline constexpr std::size_t kMaxInputFileBytes = 16u * 1024u * 1024u;
/// The whole file as text; false when it cannot be read or holds more than kMaxInputFileBytes
/// (errno then EFBIG), read no further than one byte past that.
bool ReadTextFile(const std::string& path, std::string& text);

}  // namespace levels
