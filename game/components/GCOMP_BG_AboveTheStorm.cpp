/*
 * Start overwrites the colour on the shared materials themselves, so other users of them change
 * too.
 */
#include "game/components/GCOMP_BG_AboveTheStorm.h"

#include "engine/render/Material.h"

namespace game {

void GCOMP_BG_AboveTheStorm::Start() {
  if (ShadeMaterial) ShadeMaterial->SetColor(ShadeMaterialColor);
  if (CloudMaterial) CloudMaterial->SetColor(CloudMaterialColor);
}

}  // namespace game
