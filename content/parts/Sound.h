// A sound of a part: a child object with an audio source and the game's sound component that plays
// it (a dialog's opening, a card's selection, a button's click).
#pragma once

#include <string>

#include "common/components/COMP_Sound.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace content {

struct SoundDef {
  std::string name = "Sound";
  engine::Transform* parent = nullptr;
  /// A clip of assets/sounds ("card_selected.wav"); empty leaves the source without one, for the
  /// owner to give it (a dialog's and a button's sounds come from the session).
  std::string file;
};

common::COMP_Sound* AddSound(engine::Scene& scene, const SoundDef& def);

}  // namespace content
