/*
 * Walks the transform hierarchy depth first, setting an object's layer before its children's, with
 * one nested call per level.
 */
#include "common/helpers/RecursiveHelper.h"

#include "engine/GameObject.h"

namespace common {

void RecursiveHelper::SetLayerRecursively(engine::GameObject* go, int layerNumber) {
  if (go == nullptr) return;
  go->SetLayer(layerNumber);
  for (engine::Transform* child : go->transform().children()) SetLayerRecursively(&child->gameObject(), layerNumber);
}

}  // namespace common
