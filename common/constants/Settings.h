// The fixed names of the game text: its text asset key and its root element.
#pragma once

#include <string_view>

namespace common {

class Settings {
 public:
  /// Text asset of the game text (folders separated by backslashes; the asset loader maps them).
  static constexpr std::string_view GameTextDataAssetPath = "data\\game\\gametext";
  static constexpr std::string_view GameTextDataRootElement = "GameText";
};

}  // namespace common
