#include "common/components/COMP_DropdownOption.h"

#include "common/components/COMP_Dropdown.h"
#include "engine/render/Camera.h"

namespace common {

void COMP_DropdownOption::Update() {
  const common::InteractionType type = InteractionType();
  if (type == common::InteractionType::NONE) {
    _handled = false;
    _dragging = false;
    return;
  }
  COMP_Dropdown* dropdown = Dropdown.get();
  if (dropdown == nullptr || !EnableInteractivity || _handled) return;
  switch (type) {
    case common::InteractionType::TAP:
    case common::InteractionType::SLOWTAP:
      _handled = true;
      dropdown->OnRowTapped(Index);
      break;
    case common::InteractionType::DRAG: {
      // The backdrop does not scroll the list; only the rows do.
      const engine::Camera* camera = InputCamera().get();
      if (Index == kBackdrop || camera == nullptr || !touchA()) break;
      if (!_dragging) {
        _dragging = true;
        dropdown->OnRowDragStarted();
      }
      const engine::Vec3 now = camera->ScreenToWorldPoint(engine::Vec3(touchA()->Position(), 0.0f));
      const engine::Vec3 start = camera->ScreenToWorldPoint(engine::Vec3(touchA()->StartingPosition(), 0.0f));
      dropdown->OnRowDragged(now.y - start.y);
      break;
    }
    case common::InteractionType::DROP:
      _handled = true;
      // A finger that barely moved meant a tap; one that scrolled the list chose nothing.
      if (touchA() && touchA()->Distance() < kDropTapDistance) dropdown->OnRowTapped(Index);
      break;
    default:
      break;
  }
}

}  // namespace common
