// Forwards the vertical mouse wheel to one listener: each frame's delta while the wheel turns, then
// a single 0 when it stops.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace common {

class IMouseListener;

class COMP_MouseInput : public engine::Behaviour {
 public:
  /// The wheel listener is the first IMouseListener on this object or its active descendants.
  engine::Ref<engine::GameObject> Listener;

  /// Finds the listener when a mouse is present; the component stays enabled only with one.
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<IMouseListener> _listener;
  bool _listenerNotNull = false;
  float _currentMouseWheelDelta = 0.0f;
  bool _sendResetEvent = false;
};

}  // namespace common
