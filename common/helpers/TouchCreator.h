// Builds a platform touch sample field by field; the mouse-made touches are made with it.
#pragma once

#include "engine/Input.h"
#include "engine/Math.h"

namespace common {

class TouchCreator {
 public:
  /// Every field starts at zero (phase Began).
  TouchCreator() = default;

  int fingerId() const { return _touch.fingerId; }
  void SetFingerId(int id) { _touch.fingerId = id; }
  engine::Vec2 position() const { return _touch.position; }
  void SetPosition(engine::Vec2 p) { _touch.position = p; }
  engine::Vec2 deltaPosition() const { return _touch.deltaPosition; }
  void SetDeltaPosition(engine::Vec2 d) { _touch.deltaPosition = d; }
  engine::TouchPhase phase() const { return _touch.phase; }
  void SetPhase(engine::TouchPhase phase) { _touch.phase = phase; }

  /// A copy of the sample.
  engine::TouchState Create() const { return _touch; }

 private:
  engine::TouchState _touch{};
};

}  // namespace common
