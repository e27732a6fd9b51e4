// Moves whole groups of scene objects between layers: the game shows and hides groups this way.
#pragma once

namespace engine {
class GameObject;
}

namespace common {

class RecursiveHelper {
 public:
  /// Sets the layer of `go` and of every descendant, inactive ones included; nothing else changes.
  /// A null `go` is ignored.
  static void SetLayerRecursively(engine::GameObject* go, int layerNumber);
};

}  // namespace common
