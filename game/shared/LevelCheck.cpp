#include "game/shared/LevelCheck.h"

#include "levels/LevelChecker.h"

namespace game {

std::vector<std::string> LevelCheck::Findings(const std::vector<LevelExport::Node>& written, float baseAngle,
                                              float baseSide, const std::vector<LevelExport::Node>& boardNodes) {
  levels::LevelRecord level;
  level.baseAngle = baseAngle;
  level.baseSide = baseSide;
  for (const LevelExport::Node& node : written) {
    levels::NodeRecord record;
    record.id = node.id;
    record.type = static_cast<int>(node.type);
    record.posX = node.x;
    record.posY = node.y;
    record.normalConnections = node.normal;
    record.lockedConnections = node.locked;
    level.nodes.push_back(std::move(record));
  }
  levels::CheckRules rules;
  // One level on its own: the chapter list of the game data is not the editor's business.
  rules.chapterRules = false;
  levels::CheckReport report;
  levels::LevelChecker(rules).CheckLevel(0, level, report);

  std::vector<std::string> findings;
  for (const std::string& fault : report.faults) {
    // The checker names the chapter and level first ("chapter 0 level 0: "), which the editor has not.
    const std::size_t colon = fault.find(": ");
    findings.push_back(colon == std::string::npos ? fault : fault.substr(colon + 2));
  }
  for (const LevelExport::Node& node : boardNodes) {
    if (node.normal.empty() && node.locked.empty()) {
      findings.push_back("node " + std::to_string(node.id) + " has no line and is left out");
    }
  }
  return findings;
}

}  // namespace game
