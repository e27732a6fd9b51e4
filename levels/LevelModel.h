// The game data as the level tools see it: chapters, levels and nodes with the same fields and
// meanings as the game's own records, kept separate so the tools build without the game.
#pragma once

#include <string>
#include <vector>

namespace levels {

enum class NodeKind : int { Positive = 0, Negative = 1, Neutral = 2 };

struct NodeRecord {
  int id = 0;
  int type = 0;  ///< a NodeKind value as stored; the checker reports anything outside 0 to 2
  float posX = 0.0f;
  float posY = 0.0f;
  std::vector<int> normalConnections;
  std::vector<int> lockedConnections;
};

struct LevelRecord {
  int id = 0;
  std::string author;
  std::string title;
  std::string description;
  float baseAngle = 0.0f;  ///< degrees, apex of the level's isosceles triangle
  float baseSide = 0.0f;   ///< world units, length of a line between nodes of one type
  std::string polygonId;
  std::vector<NodeRecord> nodes;
};

struct ChapterRecord {
  int id = 0;
  std::string author;
  std::string title;
  std::string description;
  std::vector<LevelRecord> levels;
};

struct GameRecord {
  std::string title;
  std::vector<ChapterRecord> chapters;
};

/// One letter per node type, as the level plans and the tables write them.
char KindLetter(int type);

}  // namespace levels
