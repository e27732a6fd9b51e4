/*
 * Picks the badge's pictures from the session's profile in Awake; a missing profile counts as
 * holding no title, which deactivates the whole object.
 */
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
    // Either title leads here, so a top achiever without the plain flag still gets both pictures.
    if (engine::SpriteRenderer* renderer = AchieverSpriteRenderer.get()) renderer->SetEnabled(true);
    if (engine::SpriteRenderer* renderer = TopAchieverSpriteRenderer.get()) renderer->SetEnabled(top);
  } else {
    gameObject().SetActive(false);
  }
  SetEnabled(false);
}

}  // namespace game
