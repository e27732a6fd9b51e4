// Hides its scene object, before the first frame, when the object is meant for another language
// than the one the game shows (pictures with lettering, for example). It never shows anything.
#pragma once

#include "common/constants/Enums.h"
#include "engine/Component.h"

namespace common {

class BEH_LanguageSwitch : public engine::Behaviour {
 public:
  /// The language this object is meant for.
  common::Language Language = common::Language::en;

  void Start() override;
};

}  // namespace common
