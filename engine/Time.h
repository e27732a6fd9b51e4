// The frame clock every component reads.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
  /// Seconds of game time since the previous frame (scaled).
  float deltaTime = 0.0f;
  /// Game time in seconds since start-up (scaled).
  double time = 0.0;
  /// Real seconds since the previous frame and since start-up.
  float unscaledDeltaTime = 0.0f;
  double unscaledTime = 0.0;
  /// Frames run so far; the first frame is 1.
  std::int64_t frameCount = 0;
  /// Factor from real to game time.
  float timeScale = 1.0f;
  /// Length of one physics step.
  float fixedDeltaTime = 1.0f / 60.0f;
};

}  // namespace engine
