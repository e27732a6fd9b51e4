// Applies the player's chosen background to the scene's main view before the first frame: a plain
// clear colour, one fixed picture, or the next picture of the rotation. What cannot be shown (an
// index past the lists, an empty template) leaves the fallback clear colour. Does its work once, at
// creation, and switches itself off.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace common {
class COMP_View2D;
}

namespace game {

class DTO_Options;

class GCOMP_BackgroundController : public engine::Behaviour {
 public:
  /// The view that shows the background; without it the controller does nothing.
  engine::Ref<common::COMP_View2D> View2D;

  /// Gives the profile an options record when it has none, shows the background, switches off.
  void Awake() override;

 private:
  /// False when the chosen background cannot be shown.
  bool ShowBackground(const DTO_Options& options);
  bool ShowPicture(int index);
};

}  // namespace game
