// Touches made up from the left mouse button, for devices without a touch screen: a press begins
// a touch, every held frame moves it (still or not) and the release ends it.
#pragma once

#include <optional>
#include <vector>

#include "common/helpers/TouchCreator.h"

namespace engine {
class Input;
}

namespace common {

class InputHelper {
 public:
  /// Fills `touches` with this frame's made-up touches (zero or one, finger 0). The buffer is the
  /// caller's so that no frame allocates.
  static void GetTouches(const engine::Input& input, std::vector<engine::TouchState>& touches);

  /// The touch being made; none while the button is up. There is one mouse per process.
  static std::optional<TouchCreator> lastFakeTouch;
};

}  // namespace common
