#include "game/components/GCOMP_AchieverSprite.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shared/Session.h"

namespace game {

void GCOMP_AchieverSprite::Awake() {
  const DTO_Profile* profile = Session::dto_Progress.Profile ? &*Session::dto_Progress.Profile : nullptr;
  const bool top = profile != nullptr && profile->TopAchiever;
  const bool achiever = profile != nullptr && profile->Achiever;
  if (top || achiever) {
    Show(AchieverSpriteRenderer.get(), true);
    Show(TopAchieverSpriteRenderer.get(), top);
  } else {
    gameObject().SetActive(false);
  }
  SetEnabled(false);
}

void GCOMP_AchieverSprite::Show(engine::SpriteRenderer* renderer, bool shown) {
  if (renderer == nullptr) return;
  renderer->SetEnabled(shown);
  // A picture on an object of its own takes what hangs on it (its caption, its plate) along.
  if (&renderer->gameObject() != &gameObject()) renderer->gameObject().SetActive(shown);
}

}  // namespace game
