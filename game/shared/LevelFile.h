// Reading back one exported level: the level XML fragment the editor writes (a byte-order mark, no
// declaration, an empty id for the author to fill in) as a level record the board can start.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/records/DTO_Level.h"

namespace game {

class LevelFile {
 public:
  /// What kept a file from reading as a level, for a player-facing reason in their language.
  enum class Problem { None, Unreadable, TooLarge, NotXml, NotALevel, BadValue, BadTriangle };

  /// The level in `text`, or nothing with the reason in `error`: text that is not XML (with the
  /// offset), a root other than `Level`, a value that does not parse, or a triangle the board
  /// cannot build (an angle outside 0 to 180 degrees, a side of 0 or less). An empty or missing
  /// id reads as 0.
  static std::optional<DTO_Level> ReadLevelFragment(std::string_view text, std::string& error,
                                                    Problem* problem = nullptr);
  /// The same for the file at `path`; a file that cannot be read is an error too, and so is one
  /// (or a stream) of more than kMaxFileBytes, read no further than one byte past the limit.
  static std::optional<DTO_Level> ReadLevelFile(const std::string& path, std::string& error, Problem* problem = nullptr);
  /// Puts `level` in play as an exported level is played: in a fresh copy of the development tools
  /// chapter (where the editor's template lives), so nothing it does touches a chapter the player
  /// plays. False, with why, when the game has no such chapter.
  static bool PutInPlay(const DTO_Level& level, std::string& reason);
  /// The largest level file that is read (4 MiB; an exported level of a hundred nodes is a few KB).
  static constexpr std::size_t kMaxFileBytes = 4u * 1024u * 1024u;
};

}  // namespace game
