// Real time as the frame loop sees it: a monotonic reading and a way to give the processor away.
// The engine measures frame lengths and paces frames through one of these, so a test can hand it a
// clock that counts instead of one that waits.
#pragma once

#include <memory>

namespace engine {

class FrameClock {
 public:
  virtual ~FrameClock() = default;
  /// Seconds on a monotonic clock; only differences between readings mean anything.
  virtual double Now() = 0;
  /// Gives the processor away for about `seconds` (> 0); it may come back a little early or late.
  virtual void Sleep(double seconds) = 0;
};

/// The system's steady clock; sleeps with the operating system's timer resolution.
std::unique_ptr<FrameClock> CreateSystemFrameClock();

}  // namespace engine
