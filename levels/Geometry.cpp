/*
 * Computes line lengths from a level's triangle and answers distance, crossing and angle questions
 * about points and segments. The functions keep no state; LevelChecker combines them to judge a
 * figure.
 */
#include "levels/Geometry.h"

#include <algorithm>

#include "levels/LevelModel.h"

namespace levels {

// Uses the law of sines and needs an angle strictly between 0 and 180, or the divisor vanishes.
// For angle 90 and side 2 angleB is 45 and the leg is 2 * 0.7071 / 1 = 1.414.
float SolveLeg(float baseAngle, float baseSide) {
  constexpr double kPi = 3.141592653589793;
  const float angleB = (180.0f - baseAngle) * 0.5f;
  const double leg = static_cast<double>(baseSide) * std::sin(static_cast<double>(angleB) * kPi / 180.0) /
                     std::sin(static_cast<double>(baseAngle) * kPi / 180.0);
  return static_cast<float>(leg);
}

float RequiredLength(int typeA, int typeB, float baseSide, float leg) {
  return typeA == typeB ? baseSide : leg;
}

bool TypesMayJoin(int typeA, int typeB) {
  const int positive = static_cast<int>(NodeKind::Positive);
  const int negative = static_cast<int>(NodeKind::Negative);
  return !((typeA == positive && typeB == negative) || (typeA == negative && typeB == positive));
}

double DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const double len2 = Dot(ab, ab);
  // A segment of no length would divide by zero below, so it is treated as a point.
  if (len2 <= 0.0) return Length(p - a);
  const double t = std::clamp(Dot(p - a, ab) / len2, 0.0, 1.0);
  return Length(p - (a + ab * t));
}

namespace {
// Gives the side of the line a-b on which c lies: 1 left, -1 right, 0 within rounding of the line.
int Orientation(Vec2 a, Vec2 b, Vec2 c) {
  const double v = Cross(b - a, c - a);
  constexpr double kEps = 1e-12;
  if (v > kEps) return 1;
  if (v < -kEps) return -1;
  return 0;
}
// Tests only the bounding box, so p must already be known to lie on the line.
bool OnSegment(Vec2 a, Vec2 b, Vec2 p) {
  return std::min(a.x, b.x) - 1e-12 <= p.x && p.x <= std::max(a.x, b.x) + 1e-12 &&
         std::min(a.y, b.y) - 1e-12 <= p.y && p.y <= std::max(a.y, b.y) + 1e-12;
}
}  // namespace

bool SegmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const int o1 = Orientation(a, b, c);
  const int o2 = Orientation(a, b, d);
  const int o3 = Orientation(c, d, a);
  const int o4 = Orientation(c, d, b);
  // Each segment has its ends on different sides of the other. The tests below catch segments
  // along one line, where all four values are 0.
  if (o1 != o2 && o3 != o4) return true;
  if (o1 == 0 && OnSegment(a, b, c)) return true;
  if (o2 == 0 && OnSegment(a, b, d)) return true;
  if (o3 == 0 && OnSegment(c, d, a)) return true;
  if (o4 == 0 && OnSegment(c, d, b)) return true;
  return false;
}

double AngleAt(Vec2 o, Vec2 a, Vec2 b) {
  const Vec2 u = a - o, v = b - o;
  const double lu = Length(u), lv = Length(v);
  if (lu <= 0.0 || lv <= 0.0) return 0.0;
  // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp.
  return std::acos(std::clamp(Dot(u, v) / (lu * lv), -1.0, 1.0)) * 180.0 / 3.141592653589793;
}

bool PaddedSegment(Vec2 a, Vec2 b, Vec2& start, Vec2& end) {
  const Vec2 ab = b - a;
  const double len = Length(ab);
  // A line of length 1 or less has nothing left after both paddings; one of length 3 keeps the
  // middle 2.
  if (len <= 2.0 * kNodeRadius) return false;
  const Vec2 dir = ab * (1.0 / len);
  start = a + dir * kNodeRadius;
  end = b - dir * kNodeRadius;
  return true;
}

}  // namespace levels
