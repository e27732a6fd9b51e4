/*
 * Turns the left button's state into at most one touch per call, keeping the touch between calls
 * because each movement is measured from the position stored by the call before.
 */
#include "common/helpers/InputHelper.h"

#include "engine/Input.h"

namespace common {

std::optional<TouchCreator> InputHelper::lastFakeTouch;

void InputHelper::GetTouches(const engine::Input& input, std::vector<engine::TouchState>& touches) {
  touches.clear();
  if (!lastFakeTouch) lastFakeTouch.emplace();
  TouchCreator& fake = *lastFakeTouch;
  const engine::Vec2 mouse = input.mousePosition();
  if (input.GetMouseButtonDown(0)) {
    fake.SetPhase(engine::TouchPhase::Began);
    fake.SetDeltaPosition(engine::Vec2(0.0f));
    fake.SetPosition(mouse);
  } else if (input.GetMouseButtonUp(0) || input.GetMouseButton(0)) {
    // Held frames are Moved even without movement, so a still press becomes a hold in time.
    fake.SetPhase(input.GetMouseButtonUp(0) ? engine::TouchPhase::Ended : engine::TouchPhase::Moved);
    // Must precede SetPosition, which overwrites the old position: from (10, 5) to (13, 9) the
    // delta is (3, 4).
    fake.SetDeltaPosition(mouse - fake.position());
    fake.SetPosition(mouse);
  } else {
    lastFakeTouch.reset();
    return;
  }
  fake.SetFingerId(0);
  touches.push_back(fake.Create());
}

}  // namespace common
