/*
 * Runs an endless routine that advances a texture offset and writes it to the quad's shared
 * material.
 */
#include "common/components/COMP_Marquee.h"

#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace common {

namespace {
// Seconds between scroll steps.
constexpr float kStepSeconds = 0.066f;
}  // namespace

void COMP_Marquee::Start() {
  if (!QuadMeshRenderer) {
    gameObject().SetActive(false);
    return;
  }
  _updateRoutine = StartRoutine(ScrollRoutine());
}

void COMP_Marquee::StartAnimation() {
  // The old routine must stop first; two running together would each add MarqueeSpeed and double
  // the scroll rate.
  StopRoutine(_updateRoutine);
  _updateRoutine = StartRoutine(ScrollRoutine());
}

void COMP_Marquee::SetMaterial(std::shared_ptr<engine::Material> material) {
  if (engine::MeshRenderer* renderer = QuadMeshRenderer.get()) renderer->SetSharedMaterial(std::move(material));
}

engine::Routine COMP_Marquee::ScrollRoutine() {
  for (;;) {
    _textureOffset += MarqueeSpeed;
    // Renderer and material are fetched again on each step, so one swapped in by SetMaterial
    // continues from the current offset.
    if (engine::MeshRenderer* renderer = QuadMeshRenderer.get()) {
      if (const auto& material = renderer->sharedMaterial()) material->SetMainTextureOffset(_textureOffset);
    }
    co_await engine::WaitSeconds{kStepSeconds};
  }
}

}  // namespace common
