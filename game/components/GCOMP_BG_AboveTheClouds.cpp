#include "game/components/GCOMP_BG_AboveTheClouds.h"

#include <cstddef>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void GCOMP_BG_AboveTheClouds::Start() {
  if (CloudMeshRenderers.empty()) return;
  for (std::size_t i = 0; i < CloudMeshRenderers.size(); ++i) {
    engine::MeshRenderer* renderer = CloudMeshRenderers[i].get();
    if (renderer == nullptr) continue;
    renderer->SetSharedMaterial(CloudMaterial);
    renderer->SetSortingOrder(OrderInLayer + static_cast<int>(i));
  }
  CloudSpeed *= AnimationSpeed;
  _animateCloudsRoutine = StartRoutine(AnimateClouds());
}

engine::Routine GCOMP_BG_AboveTheClouds::AnimateClouds() {
  while (true) {
    _textureOffset += CloudSpeed;
    // The texture repeats every whole unit of offset: dropping the whole part shows the same
    // picture and keeps a long-running scene's offset small enough to stay exact.
    _textureOffset -= glm::floor(_textureOffset);
    if (CloudMaterial) CloudMaterial->SetMainTextureOffset(_textureOffset);
    co_await engine::WaitSeconds{kStepSeconds};
  }
}

}  // namespace game
