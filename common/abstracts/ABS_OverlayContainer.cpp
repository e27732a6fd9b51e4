#include "common/abstracts/ABS_OverlayContainer.h"

#include <string>

#include "common/devtools/DEV_Log.h"
#include "common/helpers/RecursiveHelper.h"
#include "engine/GameObject.h"

namespace common {

bool ABS_OverlayContainer::SetupOverlayObjects(const std::vector<engine::Ref<ABS_BasicGameObject3D>>& overlayObjects) {
  for (std::size_t i = 0; i < overlayObjects.size(); ++i) {
    ABS_BasicGameObject3D* object = overlayObjects[i].get();
    IOverlayObject* overlay = dynamic_cast<IOverlayObject*>(object);
    if (overlay == nullptr) {
      DEV_Log::Log(gameObject().name(), "Overlay object " + std::to_string(i) +
                                            (object == nullptr ? " is missing" : " (" + object->gameObject().name() +
                                                                                     ") is not an overlay object") +
                                            "; the objects after it are not set up.");
      return false;
    }
    RecursiveHelper::SetLayerRecursively(&object->gameObject(), LayerIndex(OverlayLayer));
    object->SetInputCamera(InputCamera());
    overlay->Setup();
  }
  return true;
}

}  // namespace common
