/*
 * Collects nodes, works out the lines between them from their distances, and moves the figure as a
 * whole. Callers add nodes and name the type pairs to skip first; Connect() then makes the lines,
 * and Drop() and Lock() change lines it made. Lines hold node indices, and nodes are only ever
 * appended, so an index stays good while the figure grows.
 */
#include "levels/Figure.h"

#include <algorithm>
#include <cmath>

namespace levels {

namespace {
// Far looser than the length tolerance, so a corner that two shapes reach by different arithmetic
// still becomes one node.
constexpr double kMergeDistance = 1e-4;
constexpr double kLengthTolerance = 1e-6;
}  // namespace

int ParseKind(char letter) {
  switch (letter) {
    case 'P': return 0;
    case 'N': return 1;
    case 'U': return 2;
    default: return -1;
  }
}

Figure::Figure(float baseAngle, float baseSide)
    : angle_(baseAngle), side_(baseSide), leg_(SolveLeg(baseAngle, baseSide)) {}

int Figure::AddNode(Vec2 pos, int type) {
  for (size_t i = 0; i < nodes_.size(); ++i) {
    if (Length(nodes_[i].pos - pos) < kMergeDistance) return static_cast<int>(i);
  }
  nodes_.push_back({pos, type});
  return static_cast<int>(nodes_.size() - 1);
}

// Tests a line not yet in edges_ against the nodes and the lines accepted so far, so the answer
// depends on the order of trying. Node numbers in why count from 1, the indices from 0.
bool Figure::Fits(int i, int j, std::string& why) const {
  const Vec2 a = nodes_[static_cast<size_t>(i)].pos;
  const Vec2 b = nodes_[static_cast<size_t>(j)].pos;
  Vec2 start, end;
  if (!PaddedSegment(a, b, start, end)) { why = "its nodes overlap"; return false; }
  // Clearance is measured to the padded segment, while the crossing test below uses the whole line
  // between the node centres.
  for (size_t k = 0; k < nodes_.size(); ++k) {
    if (static_cast<int>(k) == i || static_cast<int>(k) == j) continue;
    if (DistanceToSegment(nodes_[k].pos, start, end) < kMinClearance) {
      why = "it would pass over node " + std::to_string(k + 1);
      return false;
    }
  }
  for (const FigureEdge& e : edges_) {
    const Vec2 c = nodes_[static_cast<size_t>(e.a)].pos;
    const Vec2 d = nodes_[static_cast<size_t>(e.b)].pos;
    const std::string other = std::to_string(e.a + 1) + "-" + std::to_string(e.b + 1);
    int shared = -1, mine = -1, theirs = -1;
    if (e.a == i || e.a == j) { shared = e.a; theirs = e.b; }
    if (e.b == i || e.b == j) { shared = e.b; theirs = e.a; }
    if (shared < 0) {
      if (SegmentsIntersect(a, b, c, d)) { why = "it would cross line " + other; return false; }
      continue;
    }
    mine = shared == i ? j : i;
    const Vec2 o = nodes_[static_cast<size_t>(shared)].pos;
    if (AngleAt(o, nodes_[static_cast<size_t>(mine)].pos, nodes_[static_cast<size_t>(theirs)].pos) < kMinLineAngle) {
      why = "it would lie on line " + other;
      return false;
    }
  }
  return true;
}

void Figure::Connect() {
  // Starting over also discards earlier drops and locks; the skipped type pairs stay.
  edges_.clear();
  notes_.clear();
  for (size_t i = 0; i < nodes_.size(); ++i) {
    for (size_t j = i + 1; j < nodes_.size(); ++j) {
      const FigureNode& a = nodes_[i];
      const FigureNode& b = nodes_[j];
      if (!TypesMayJoin(a.type, b.type)) continue;
      const bool skipped = std::any_of(skipped_.begin(), skipped_.end(), [&](const std::pair<int, int>& p) {
        return (p.first == a.type && p.second == b.type) || (p.first == b.type && p.second == a.type);
      });
      if (skipped) continue;
      // Geometry is built from the exact lengths in double precision; compare against the
      // float lengths the game uses, which differ by far less than the tolerance.
      const double want = RequiredLength(a.type, b.type, side_, leg_);
      // The tolerance grows with the length: 5e-5 for a length of 50, but never below 1e-6.
      if (std::fabs(Length(a.pos - b.pos) - want) > kLengthTolerance * std::max(1.0, want)) continue;
      // The first of two conflicting lines wins: shapes list their own lines' nodes first.
      std::string why;
      if (Fits(static_cast<int>(i), static_cast<int>(j), why)) {
        edges_.push_back({static_cast<int>(i), static_cast<int>(j), false});
      } else {
        notes_.push_back("left out line " + std::to_string(i + 1) + "-" + std::to_string(j + 1) + ": " + why);
      }
    }
  }
}

bool Figure::Drop(int a, int b) {
  const auto it = std::find_if(edges_.begin(), edges_.end(), [&](const FigureEdge& e) {
    return (e.a == a && e.b == b) || (e.a == b && e.b == a);
  });
  if (it == edges_.end()) return false;
  edges_.erase(it);
  return true;
}

bool Figure::Lock(int a, int b) {
  for (FigureEdge& e : edges_) {
    if ((e.a == a && e.b == b) || (e.a == b && e.b == a)) {
      e.locked = true;
      return true;
    }
  }
  return false;
}

void Figure::Centre() {
  if (nodes_.empty()) return;
  double minX = nodes_[0].pos.x, maxX = minX, minY = nodes_[0].pos.y, maxY = minY;
  for (const FigureNode& n : nodes_) {
    minX = std::min(minX, n.pos.x);
    maxX = std::max(maxX, n.pos.x);
    minY = std::min(minY, n.pos.y);
    maxY = std::max(maxY, n.pos.y);
  }
  // For x from 1 to 5 the shift is -3, which leaves -2 to 2.
  Shift({-(minX + maxX) * 0.5, -(minY + maxY) * 0.5});
}

void Figure::Turn(double degrees) {
  const double r = degrees * 3.141592653589793 / 180.0;
  const double c = std::cos(r), s = std::sin(r);
  // Both new coordinates are computed before the assignment, so y still uses the old x.
  for (FigureNode& n : nodes_) n.pos = {n.pos.x * c - n.pos.y * s, n.pos.x * s + n.pos.y * c};
}

void Figure::Shift(Vec2 by) {
  for (FigureNode& n : nodes_) n.pos = n.pos + by;
}

}  // namespace levels
