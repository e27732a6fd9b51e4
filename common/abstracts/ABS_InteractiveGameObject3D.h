// Base of every touchable object: turns the touch events of the touch input into one interaction
// type, which the subclass reads in its own per-frame step, and keeps the last mouse-wheel value.
//
// Inside subclasses the getter InteractionType() hides the enumeration's name: write
// common::InteractionType::TAP.
#pragma once

#include <optional>

#include "common/abstracts/ABS_BasicGameObject3D.h"
#include "common/classes/Touch.h"
#include "common/constants/Enums.h"
#include "common/interfaces/IMouseListener.h"
#include "common/interfaces/ITouchListener.h"

namespace common {

class ABS_InteractiveGameObject3D : public ABS_BasicGameObject3D, public ITouchListener, public IMouseListener {
 public:
  /// Latest wheel value received; stays until the mouse input sends the next (its closing 0 too).
  float MouseWheelDelta = 0.0f;
  /// When false, touches leave the object in DISABLED until the reset.
  bool EnableInteractivity = true;

  /// The state of the current touch on this object.
  ::common::InteractionType InteractionType() const { return _interactionType; }
  /// The record of the latest touch event received; kept after the reset.
  const std::optional<Touch>& touchA() const { return _touchA; }

  /// NONE -> SELECT.
  void OnSingleTouchDown(const Touch& touch) override;
  /// SELECT -> HOLD; HOLD -> DRAG once the touch is more than 0.1 px from where it began.
  void OnSingleTouchHold(const Touch& touch) override;
  /// SELECT -> TAP, HOLD -> SLOWTAP, DRAG -> DROP.
  void OnSingleTouchUp(const Touch& touch) override;
  /// Any -> NONE, whatever EnableInteractivity says.
  void OnTouchReset() override;
  void OnMouseWheelScroll(float scrollDelta) override;

 private:
  void SetInteractionType(::common::InteractionType type);

  ::common::InteractionType _interactionType = ::common::InteractionType::NONE;
  std::optional<Touch> _touchA;
};

}  // namespace common
