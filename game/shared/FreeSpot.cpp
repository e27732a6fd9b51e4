/*
 * Lists the grid offsets around a centre, sorts them nearest first and returns the first whose
 * spot passes the tests, going through the list once for the room, if there is one, and once
 * without it.
 */
#include "game/shared/FreeSpot.h"

#include <algorithm>
#include <tuple>

namespace game {

engine::Vec2 FreeSpotNear(engine::Vec2 centre, const std::vector<engine::Vec2>& taken, float pitch, int maxRings,
                          const engine::Rect& room) {
  struct Step {
    int x, y;
    int Distance2() const { return x * x + y * y; }
  };
  std::vector<Step> steps;
  for (int y = -maxRings; y <= maxRings; ++y) {
    for (int x = -maxRings; x <= maxRings; ++x) steps.push_back({x, y});
  }
  std::sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) {
    // No two offsets compare equal, so the result is repeatable: after the centre come (0,-1),
    // (-1,0), (1,0), (0,1).
    return std::tuple(a.Distance2(), a.y, a.x) < std::tuple(b.Distance2(), b.y, b.x);
  });
  // A hair of slack: a node that has settled a rounding error off its grid point still leaves it.
  const float clear2 = pitch * pitch * 0.999f;
  const bool hasRoom = room.width > 0.0f && room.height > 0.0f;
  const auto inRoom = [&](engine::Vec2 spot) {
    return spot.x >= room.x && spot.x <= room.x + room.width && spot.y >= room.y && spot.y <= room.y + room.height;
  };
  // Inside the room first, then anywhere.
  for (const bool roomOnly : {true, false}) {
    if (roomOnly && !hasRoom) continue;
    for (const Step& step : steps) {
      const engine::Vec2 spot = centre + engine::Vec2(static_cast<float>(step.x), static_cast<float>(step.y)) * pitch;
      if (roomOnly && !inRoom(spot)) continue;
      const bool free = std::none_of(taken.begin(), taken.end(), [&](const engine::Vec2& p) {
        const engine::Vec2 d = p - spot;
        // With a pitch of 2 the limit is 3.996, so a node 1.9995 away (3.998 squared) does not
        // block the spot.
        return d.x * d.x + d.y * d.y < clear2;
      });
      if (free) return spot;
    }
  }
  // This spot may be taken.
  return centre;
}

}  // namespace game
