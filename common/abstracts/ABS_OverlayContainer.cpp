/*
 * Walks a list of overlay objects in order, either to prepare each for the overlay camera or to
 * lay it out again. Set-up is strict: the first unusable entry ends the walk with a log line and
 * false, and the entries before it stay set up. Relayout passes over unusable entries instead.
 */
#include "common/abstracts/ABS_OverlayContainer.h"

#include <exception>
#include <string>

#include "common/devtools/DEV_Log.h"
#include "common/helpers/RecursiveHelper.h"
#include "engine/GameObject.h"

namespace common {

bool ABS_OverlayContainer::SetupOverlayObjects(const std::vector<engine::Ref<ABS_BasicGameObject3D>>& overlayObjects) {
  for (std::size_t i = 0; i < overlayObjects.size(); ++i) {
    ABS_BasicGameObject3D* object = overlayObjects[i].get();
    // A dynamic_cast of null gives null, so the one test below catches both an absent entry and
    // one of the wrong type; the message tells them apart through object.
    IOverlayObject* overlay = dynamic_cast<IOverlayObject*>(object);
    if (overlay == nullptr) {
      DEV_Log::Log(gameObject().name(), "Overlay object " + std::to_string(i) +
                                            (object == nullptr ? " is missing" : " (" + object->gameObject().name() +
                                                                                     ") is not an overlay object") +
                                            "; the objects after it are not set up.");
      return false;
    }
    // Layer and camera are assigned before Setup runs, so the object's own set-up already finds
    // them in place.
    RecursiveHelper::SetLayerRecursively(&object->gameObject(), LayerIndex(OverlayLayer));
    object->SetInputCamera(InputCamera());
    // An object that fails inside its set-up stops the walk like a bad entry, rather than taking
    // the scene's set-up down with it.
    const char* failure = nullptr;
    // Declared outside the try because failure points into it: the exception, and the text behind
    // e.what(), may be gone once the handler ends.
    std::string what;
    try {
      // Only an exception counts as failure here; the returned bool is not looked at.
      overlay->Setup();
    } catch (const std::exception& e) {
      what = e.what();
      failure = what.c_str();
    } catch (...) {
      failure = "an unknown error";
    }
    if (failure != nullptr) {
      DEV_Log::Log(gameObject().name(), "Overlay object " + std::to_string(i) + " (" + object->gameObject().name() +
                                            ") failed in its set-up: " + failure +
                                            "; the objects after it are not set up.");
      return false;
    }
  }
  // An empty list also ends here and counts as success.
  return true;
}

void ABS_OverlayContainer::RelayoutOverlayObjects(const std::vector<engine::Ref<ABS_BasicGameObject3D>>& overlayObjects) {
  for (const engine::Ref<ABS_BasicGameObject3D>& entry : overlayObjects) {
    if (auto* overlay = dynamic_cast<IOverlayObject*>(entry.get())) overlay->Relayout();
  }
}

}  // namespace common
