#include "common/classes/Touch.h"

#include "engine/Time.h"

namespace common {

// Input is read and the physics steps run at the start of each frame, so the frame's unscaled time
// stands for the clock of the latest step.
float Touch::InputClock(const engine::Time& time) { return static_cast<float>(time.unscaledTime); }

float Touch::Distance() const { return glm::distance(_startingPosition, _touch.position); }

float Touch::Duration() const { return InputClock(*_clock) - _touchStartTime; }

}  // namespace common
