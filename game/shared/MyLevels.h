// The player's own levels: the level files in the export folder, newest first, each read as a level
// or with what kept it from reading, and the preview picture of a level drawn from its own nodes.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/records/DTO_Level.h"
#include "game/shared/LevelFile.h"

namespace engine {
class Sprite;
}

namespace game {

class MyLevels {
 public:
  /// Why a listed file cannot be played.
  enum class Problem { None, Unreadable, TooLarge, NotXml, NotALevel, BadValue, BadTriangle, NoNodes };

  /// One file of the folder.
  struct Entry {
    std::string path;
    /// The file's name ("POLY01042027101500.xml") and its stem, which names its card.
    std::string fileName;
    std::string stem;
    /// The level, when the file reads as one with at least one node.
    std::optional<DTO_Level> level;
    Problem problem = Problem::None;
    /// What the reader said, in English, for the development log.
    std::string detail;
  };

  struct Listing {
    /// The newest files first (by the time they were last written, then by name, later first).
    std::vector<Entry> entries;
    /// Level files of the folder left out by the cap.
    std::size_t notShown = 0;
  };

  /// The folder the editor exports level XML to: "xml" in the export folder the command line
  /// chose (Session::ExportFolder), else "export/xml" in `dataFolder`.
  static std::string Folder(const std::string& dataFolder);
  /// The ".xml" files of `folder` (hidden files and others are not levels), at most `maxListed`
  /// of them read, newest first; a missing folder lists nothing. Only the first kMaxScanned
  /// entries of the folder are looked at, so a folder of many thousand files cannot stall a scene.
  static Listing List(const std::string& folder, std::size_t maxListed = kMaxListed);
  /// One file read as a listed level (the file reader's size limit holds).
  static Entry Read(const std::string& path);
  /// The caption of a level: its title, or its polygon id when it has none, or the file's stem.
  static std::string Caption(const Entry& entry);
  /// The level's figure (its plane, lines and node dots in white) as a picture named `name`,
  /// drawn as the shipped levels' previews are; nullptr when it cannot be drawn.
  static std::shared_ptr<engine::Sprite> Preview(const DTO_Level& level, const std::string& name);

  /// Cards shown at most: a few screens of them. The rest are counted, not read.
  static constexpr std::size_t kMaxListed = 48;
  static constexpr std::size_t kMaxScanned = 10000;
};

}  // namespace game
