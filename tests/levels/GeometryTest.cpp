// The line lengths must be the level controller's to the last bit, or stored solutions would read
// as stretched lines in the game.
#include <gtest/gtest.h>

#include "levels/Geometry.h"

namespace levels {
namespace {

TEST(SolveLeg, MatchesTheControllerInSinglePrecision) {
  struct Case {
    float angle, side, leg;
  };
  for (const Case c : {Case{60.0f, 2.0f, 2.0f}, Case{90.0f, 2.0f, 1.4142135f}, Case{120.0f, 1.0f, 0.57735026f},
                       Case{108.0f, 1.0f, 0.618034f}}) {
    EXPECT_FLOAT_EQ(SolveLeg(c.angle, c.side), c.leg) << c.angle << " " << c.side;
  }
}

TEST(LineRules, LengthAndCompatibilityByTypePair) {
  const float side = 2.4f, leg = SolveLeg(90.0f, side);
  // Positive 0, Negative 1, Neutral 2.
  EXPECT_EQ(RequiredLength(0, 0, side, leg), side);
  EXPECT_EQ(RequiredLength(2, 2, side, leg), side);
  EXPECT_EQ(RequiredLength(0, 2, side, leg), leg);
  EXPECT_EQ(RequiredLength(2, 1, side, leg), leg);
  EXPECT_FALSE(TypesMayJoin(0, 1));
  EXPECT_FALSE(TypesMayJoin(1, 0));
  for (int t = 0; t < 3; ++t) EXPECT_TRUE(TypesMayJoin(t, 2));
}

TEST(Segments, CrossingTouchingAndApart) {
  EXPECT_TRUE(SegmentsIntersect({-1, 0}, {1, 0}, {0, -1}, {0, 1}));
  EXPECT_TRUE(SegmentsIntersect({-1, 0}, {1, 0}, {1, 0}, {2, 3}));     // an end touches
  EXPECT_TRUE(SegmentsIntersect({0, 0}, {2, 0}, {1, 0}, {3, 0}));      // overlapping on one line
  EXPECT_FALSE(SegmentsIntersect({0, 0}, {2, 0}, {2.1, 0}, {3, 0}));   // on one line, apart
  EXPECT_FALSE(SegmentsIntersect({-1, 0}, {1, 0}, {0, 0.1}, {0, 1}));
  EXPECT_NEAR(DistanceToSegment({0, 1}, {-1, 0}, {1, 0}), 1.0, 1e-12);
  EXPECT_NEAR(DistanceToSegment({3, 4}, {-1, 0}, {0, 0}), 5.0, 1e-12);  // past the end
}

}  // namespace
}  // namespace levels
