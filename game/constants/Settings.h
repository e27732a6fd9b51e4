// The fixed names of the game data and the progress file.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class DataFolder;
}

namespace game {

class Settings {
 public:
  static constexpr std::string_view GameDataTextAssetPath = "data\\game\\gamedata";
  static constexpr std::string_view GameDataRootElement = "Game";
  static constexpr std::string_view SaveFileName = "progress.dat";
  static constexpr std::string_view SaveFileRootElement = "Progress";

  /// The progress file in `folder`: the folder joined with SaveFileName, the same string the
  /// folder's file listing gives for it.
  static std::string ProgressDataFilePath(const engine::DataFolder& folder);
};

}  // namespace game
