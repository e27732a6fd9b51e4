// Base of everything that owns a group of interface objects drawn by the overlay camera: it puts
// each of its objects on the overlay layer, hands it the overlay camera for input and sets it up,
// in list order.
#pragma once

#include <vector>

#include "common/abstracts/ABS_InteractiveGameObject3D.h"
#include "common/constants/Enums.h"
#include "common/interfaces/IOverlayObject.h"
#include "engine/Object.h"

namespace common {

class COMP_Slider;

class ABS_OverlayContainer : public ABS_InteractiveGameObject3D, public IOverlayObject {
 public:
  /// Scroll bar; without one a container cannot scroll.
  engine::Ref<COMP_Slider> ScrollSlider;
  /// Layer given to every overlay object of the container.
  common::Layer OverlayLayer = common::Layer::Overlay;

  bool IsSetup() const override { return _isSetup; }
  void SetIsSetup(bool value) { _isSetup = value; }
  /// The base does nothing but report IsSetup.
  bool Setup() override { return IsSetup(); }

  /// For each object in order: moves it and its descendants to OverlayLayer, gives it this
  /// container's input camera and sets it up. An absent entry, one that is no overlay object or one
  /// whose set-up throws is logged and stops the walk: the entries after it are not set up. False
  /// when it stopped.
  bool SetupOverlayObjects(const std::vector<engine::Ref<ABS_BasicGameObject3D>>& overlayObjects);
  /// Relayout of each overlay object in order, for a new screen size; absent entries and objects
  /// that are no overlay objects are skipped.
  void RelayoutOverlayObjects(const std::vector<engine::Ref<ABS_BasicGameObject3D>>& overlayObjects);

 private:
  bool _isSetup = false;
};

}  // namespace common
