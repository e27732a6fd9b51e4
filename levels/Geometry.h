// The board's geometry in the form the level controller computes it: the two line lengths of a
// level and the segment tests behind the collision watch.
#pragma once

#include <cmath>

namespace levels {

struct Vec2 {
  double x = 0.0;
  double y = 0.0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, double k) { return {a.x * k, a.y * k}; }
inline double Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline double Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline double Length(Vec2 a) { return std::sqrt(Dot(a, a)); }

/// Node diameter: nodes closer than this overlap on the board.
inline constexpr double kNodeWidth = 1.0;
/// Node collider radius, and the padding that a line's ray keeps from each of its own nodes.
inline constexpr double kNodeRadius = 0.5;

/// A line keeps this far from the centre of every node it does not join: the node radius plus
/// 0.05, so that settling physics cannot push a line onto a node.
inline constexpr double kMinClearance = 0.55;
/// Lines that meet at a node at a smaller angle (degrees) lie on each other on screen. The base
/// angles of a 120-degree triangle are 30 degrees, which still reads as two lines.
inline constexpr double kMinLineAngle = 25.0;

/// The leg of the level's isosceles triangle, exactly as the level controller derives it: the base
/// angles in single precision, the sines in double precision, the result rounded to a float.
float SolveLeg(float baseAngle, float baseSide);

/// Length of a line between nodes of these types: the base side for one type, the leg otherwise.
float RequiredLength(int typeA, int typeB, float baseSide, float leg);

/// Positive and Negative never join; everything else does.
bool TypesMayJoin(int typeA, int typeB);

/// Shortest distance from p to the segment a-b.
double DistanceToSegment(Vec2 p, Vec2 a, Vec2 b);

/// True when the closed segments a-b and c-d share a point.
bool SegmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d);

/// Angle in degrees between the rays from o to a and from o to b.
double AngleAt(Vec2 o, Vec2 a, Vec2 b);

/// The part of a line that the game's ray covers: from kNodeRadius past a to kNodeRadius before b.
/// Returns false when the nodes are too close for any part to remain.
bool PaddedSegment(Vec2 a, Vec2 b, Vec2& start, Vec2& end);

}  // namespace levels
