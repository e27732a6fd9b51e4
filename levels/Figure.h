// A level's figure while it is being generated: node positions and types in double precision,
// built from shapes that merge where their nodes coincide, then joined wherever the distance of
// two nodes is the length their types demand.
#pragma once

#include <string>
#include <vector>

#include "levels/Geometry.h"

namespace levels {

struct FigureNode {
  Vec2 pos;
  int type = 0;
};

struct FigureEdge {
  int a = 0;  ///< node index
  int b = 0;  ///< node index
  bool locked = false;
};

class Figure {
 public:
  Figure(float baseAngle, float baseSide);

  float BaseAngle() const { return angle_; }
  float BaseSide() const { return side_; }
  /// The leg length of the level (a line between nodes of different types).
  float Leg() const { return leg_; }

  /// Adds a node, or returns the index of a node already within 1e-4 of pos (its type is kept).
  int AddNode(Vec2 pos, int type);
  const std::vector<FigureNode>& Nodes() const { return nodes_; }
  const std::vector<FigureEdge>& Edges() const { return edges_; }
  FigureNode& NodeAt(int index) { return nodes_[static_cast<size_t>(index)]; }

  /// Joins every compatible pair whose distance is its required length (to 1e-6), in node order,
  /// leaving out a line that would cross an earlier one, lie on it, or pass over a node.
  void Connect();
  /// Why Connect left lines out, one line each.
  const std::vector<std::string>& Notes() const { return notes_; }
  /// Keeps Connect from joining this pair of types (a lattice whose Neutral nodes happen to lie
  /// one base side apart, say).
  void SkipTypes(int typeA, int typeB) { skipped_.push_back({typeA, typeB}); }
  /// Removes the line between two node indices; false when there is none.
  bool Drop(int a, int b);
  /// Locks the line between two node indices; false when there is none.
  bool Lock(int a, int b);

  /// Moves every node so that the middle of the bounding box is the origin, as the editor does.
  void Centre();
  /// Rotates every node about the origin.
  void Turn(double degrees);
  void Shift(Vec2 by);

 private:
  bool Fits(int i, int j, std::string& why) const;

  float angle_;
  float side_;
  float leg_;
  std::vector<FigureNode> nodes_;
  std::vector<FigureEdge> edges_;
  std::vector<std::string> notes_;
  std::vector<std::pair<int, int>> skipped_;
};

/// Reads a type letter (P, N, U); -1 for anything else.
int ParseKind(char letter);

}  // namespace levels
