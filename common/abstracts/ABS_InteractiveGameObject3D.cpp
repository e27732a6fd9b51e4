/*
 * Runs a small state machine over the touch callbacks and stores the one interaction type that
 * subclasses poll. Each callback advances only from the states it expects, so one arriving out of
 * order changes nothing but the stored touch. A finished touch keeps its end state until
 * OnTouchReset, which has to come before the next touch, as OnSingleTouchDown starts only from
 * NONE.
 */
#include "common/abstracts/ABS_InteractiveGameObject3D.h"

namespace common {

namespace {
// Pixels from the start point beyond which a held touch counts as dragged.
constexpr float kDragDistance = 0.1f;
}  // namespace

void ABS_InteractiveGameObject3D::SetInteractionType(::common::InteractionType type) {
  // Transitions are filtered here, so clearing EnableInteractivity in the middle of a touch turns
  // its next transition into DISABLED.
  _interactionType = EnableInteractivity ? type : ::common::InteractionType::DISABLED;
}

void ABS_InteractiveGameObject3D::OnSingleTouchDown(const Touch& touch) {
  _touchA = touch;
  if (_interactionType == ::common::InteractionType::NONE) SetInteractionType(::common::InteractionType::SELECT);
}

void ABS_InteractiveGameObject3D::OnSingleTouchHold(const Touch& touch) {
  _touchA = touch;
  if (_interactionType == ::common::InteractionType::SELECT) {
    // One hold event advances one state at most: a touch already 5 px away becomes HOLD first and
    // DRAG on the next hold event.
    SetInteractionType(::common::InteractionType::HOLD);
  } else if (_interactionType == ::common::InteractionType::HOLD && touch.Distance() > kDragDistance) {
    SetInteractionType(::common::InteractionType::DRAG);
  }
}

void ABS_InteractiveGameObject3D::OnSingleTouchUp(const Touch& touch) {
  _touchA = touch;
  switch (_interactionType) {
    case ::common::InteractionType::SELECT:
      SetInteractionType(::common::InteractionType::TAP);
      break;
    case ::common::InteractionType::HOLD:
      SetInteractionType(::common::InteractionType::SLOWTAP);
      break;
    case ::common::InteractionType::DRAG:
      SetInteractionType(::common::InteractionType::DROP);
      break;
    default:
      break;
  }
}

// Writes the field directly, since SetInteractionType would store DISABLED while interactivity is
// off.
void ABS_InteractiveGameObject3D::OnTouchReset() { _interactionType = ::common::InteractionType::NONE; }

void ABS_InteractiveGameObject3D::OnMouseWheelScroll(float scrollDelta) { MouseWheelDelta = scrollDelta; }

}  // namespace common
