// The texts of a level export: the level XML fragment ready to paste into the game data and the
// SVG picture of its polygon, both named after a polygon id made from the local date and time.
// Pure functions of a board snapshot, so the editor and the tests compose the same bytes.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "game/constants/Enums.h"

namespace game {

class LevelExport {
 public:
  /// One live node as the export reads it: world position and its two connection lists (the ids
  /// of its neighbours, in the order the connections were made).
  struct Node {
    int id = 0;
    NodeType type = NodeType::Positive;
    float x = 0.0f;
    float y = 0.0f;
    std::vector<int> normal;
    std::vector<int> locked;
  };

  /// The author's words about a level: empty in a new level for the author to fill in, kept when a
  /// level opened from its file is exported again.
  struct About {
    std::string author;
    std::string title;
    std::string description;
  };

  /// What one export writes.
  struct Texts {
    std::string polygonId;
    /// The level fragment, without the byte-order mark the file gets.
    std::string xml;
    std::string svg;
    /// The connected nodes as written, for checking the exported level.
    std::vector<Node> written;
  };

  /// At most 7 significant digits, trailing zeros dropped, '.' as the point; fixed notation when the
  /// decimal exponent lies between -5 and 7 (both excluded), otherwise "5E-05", "1.234568E+07".
  static std::string FormatFloat(float value);
  /// "POLY" + month, day (two digits), year (four), hour (24-hour), minute, second (two each).
  static std::string PolygonId(const std::tm& localTime);

  /// The export of `nodes` in board order; nodes without a connection take no part anywhere.
  /// Positions are centred on the connected nodes' bounding box and shifted by 0.00005.
  static Texts Compose(const std::vector<Node>& nodes, float baseAngle, float baseSide, const std::tm& localTime,
                       const About& about = {});

  /// The level fragment and the SVG document around already formatted parts.
  /// The words of `about` are written as XML text (with &, < and > escaped).
  static std::string LevelText(std::string_view baseAngle, std::string_view baseSide, std::string_view polygonId,
                               std::string_view nodesText, const About& about = {});
  static std::string SvgText(std::string_view pathData, std::string_view polygonId);

  /// The UTF-8 byte-order mark every exported file starts with.
  static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
};

}  // namespace game
