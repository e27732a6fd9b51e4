/*
 * Polls the mouse wheel each frame and forwards its movement to an IMouseListener found once, at
 * Awake, under the Listener object.
 */
#include "common/components/COMP_MouseInput.h"

#include "common/interfaces/IMouseListener.h"
#include "engine/GameObject.h"
#include "engine/Input.h"

namespace common {

void COMP_MouseInput::Awake() {
  if (input().mousePresent()) {
    if (engine::GameObject* root = Listener.get()) _listener = root->GetComponentInChildren<IMouseListener>();
    _listenerNotNull = static_cast<bool>(_listener);
  }
  SetEnabled(_listenerNotNull);
}

void COMP_MouseInput::Update() {
  IMouseListener* listener = _listener.get();
  if (listener == nullptr) return;
  _currentMouseWheelDelta = input().mouseScrollDelta();
  if (_currentMouseWheelDelta != 0.0f) {
    listener->OnMouseWheelScroll(_currentMouseWheelDelta);
    // Remembers to report the wheel's stop once: deltas of 2, 0, 0 reach the listener as 2, 0.
    _sendResetEvent = true;
  } else if (_sendResetEvent) {
    listener->OnMouseWheelScroll(0.0f);
    _sendResetEvent = false;
  }
}

}  // namespace common
