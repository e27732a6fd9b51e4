// One single-touch sample as the touch listeners see it: this frame's platform sample plus where and
// when the touch began.
#pragma once

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {
struct Time;
}

namespace common {

class Touch {
 public:
  /// `startTime` is on the input clock of `clock` (see InputClock); `clock` must outlive the record
  /// (it is the engine's).
  Touch(const engine::TouchState& touch, float startTime, engine::Vec2 startPosition, const engine::Time& clock)
      : _startingPosition(startPosition), _touchStartTime(startTime), _touch(touch), _clock(&clock) {}

  /// The input clock: seconds of unscaled time.
  static float InputClock(const engine::Time& time);

  /// This frame's screen position in pixels (origin bottom-left, y up).
  engine::Vec2 Position() const { return _touch.position; }
  engine::TouchPhase Phase() const { return _touch.phase; }
  /// Pixels from where the touch began to Position.
  float Distance() const;
  /// Position minus where the touch began: the offset since the start, not since the last frame.
  engine::Vec2 DeltaPosition() const { return _touch.position - _startingPosition; }
  /// Seconds on the input clock since the touch began.
  float Duration() const;

  engine::Vec2 StartingPosition() const { return _startingPosition; }
  float TouchStartTime() const { return _touchStartTime; }
  const engine::TouchState& Sample() const { return _touch; }

 private:
  engine::Vec2 _startingPosition;
  float _touchStartTime;
  engine::TouchState _touch;
  const engine::Time* _clock;
};

}  // namespace common
