// A still picture of a connection line inside a tutorial dialog, in the board's line materials;
// it can be switched to the problem colour to show what a crossing looks like.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class GCOMP_TutorialConnectionLine : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> Line;
  engine::Ref<engine::SpriteRenderer> Handle;
  int OrderInLayer = 0;
  /// Read every frame, so a tutorial may switch it at any time.
  bool ShowInProblemColor = false;

  void Awake() override;
  void Update() override;
};

}  // namespace game
