// The badge of the player's bonus-chapter titles: the achiever picture, with the top-achiever
// picture beside it once that is earned; no badge at all without a title. Set once, at creation. A
// picture on an object of its own is shown and hidden with that object, so its caption goes along.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class GCOMP_AchieverSprite : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> AchieverSpriteRenderer;
  engine::Ref<engine::SpriteRenderer> TopAchieverSpriteRenderer;

  /// Shows the pictures of the titles the profile holds (or hides the badge), then switches off.
  void Awake() override;

 private:
  void Show(engine::SpriteRenderer* renderer, bool shown);
};

}  // namespace game
