// Where the editor puts a new node: the free grid point nearest the centre, ties to the lower then
// the left one, and with a room (what shows of the board) the free points inside it first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shared/FreeSpot.h"

namespace {

struct Case {
  const char* what;
  std::vector<engine::Vec2> taken;
  engine::Rect room;
  engine::Vec2 expected;
};

TEST(FreeSpot, NearestFreeGridPointInsideTheRoomFirst) {
  constexpr float kPitch = 1.5f;
  // A room one row high round the centre: x from -2 to 2, y from -1 to 1.
  const engine::Rect row{-2.0f, -1.0f, 4.0f, 2.0f};
  const std::vector<Case> cases = {
      {"an empty board: the centre", {}, {}, {0.0f, 0.0f}},
      {"the centre taken, no room: the lower of the four nearest", {{0.0f, 0.0f}}, {}, {0.0f, -1.5f}},
      {"the centre taken, a one-row room: the left, the lower lies outside", {{0.0f, 0.0f}}, row, {-1.5f, 0.0f}},
      {"left taken too: the right", {{0.0f, 0.0f}, {-1.5f, 0.0f}}, row, {1.5f, 0.0f}},
      {"the row full: the nearest outside it", {{0.0f, 0.0f}, {-1.5f, 0.0f}, {1.5f, 0.0f}}, row, {0.0f, -1.5f}},
      {"a room of no height counts as none", {{0.0f, 0.0f}}, engine::Rect{-2.0f, 0.0f, 4.0f, 0.0f}, {0.0f, -1.5f}},
      {"a node a rounding error off its point still takes it", {{0.0f, 0.0001f}, {-1.5f, -0.0001f}}, row, {1.5f, 0.0f}},
  };
  for (const Case& c : cases) {
    const engine::Vec2 spot = game::FreeSpotNear({0.0f, 0.0f}, c.taken, kPitch, 16, c.room);
    EXPECT_FLOAT_EQ(spot.x, c.expected.x) << c.what;
    EXPECT_FLOAT_EQ(spot.y, c.expected.y) << c.what;
  }
}

}  // namespace
