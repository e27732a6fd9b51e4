#include "content/parts/PopIn.h"

#include "common/behaviours/BEH_SmoothProperties.h"
#include "common/components/COMP_AnimatedSprite.h"
#include "content/Assets.h"
#include "content/parts/Sound.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace content {

common::COMP_AnimatedSprite* AddPopIn(engine::Scene& scene, const PopInDef& def) {
  engine::GameObject* go = scene.CreateObject(def.name, def.parent);
  go->transform().SetLocalPosition(def.position);
  go->AddComponent<common::BEH_SmoothProperties>();
  auto* pop = go->AddComponent<common::COMP_AnimatedSprite>();
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  if (!def.picture.empty()) sprite->SetSprite(LoadSprite(scene, def.picture));
  // One unit drawn: the scale alone sizes the picture, whatever the art's pixel size.
  sprite->SetSize(engine::Vec2(1.0f, 1.0f));
  sprite->SetSortingOrder(def.order);
  sprite->SetEnabled(false);
  pop->Sprite = sprite;
  pop->StartScale = engine::Vec3(0.0f, 0.0f, 1.0f);
  pop->EndScale = engine::Vec3(def.size, def.size, 1.0f);
  pop->ScaleSmoothTime = def.growSeconds;
  if (def.playAtStart >= 0.0f) {
    pop->PlayAtStart = true;
    pop->PlayAtStartDelay = def.playAtStart;
  }
  if (def.sparkles) {
    // The burst hangs under the picture, so it follows it and its sizes are the picture's.
    engine::GameObject* burst = scene.CreateObject("Sparkles", &go->transform());
    auto* particles = burst->AddComponent<engine::ParticleSystem>();
    particles->SetSprite(LoadSprite(scene, "sparkle.svg"));
    particles->SetBurstCount(def.sparkleCount);
    particles->SetSpeed(def.sparkleSpeed * 0.66f, def.sparkleSpeed * 1.33f);
    particles->SetLifetime(0.35f, 0.7f);
    particles->SetSize(def.sparkleSize, 0.0f);
    particles->SetColor(def.sparkleColor);
    particles->SetSortingOrder(def.order + 1);
    // The animated sprite shows it while it plays.
    burst->SetActive(false);
    pop->Particles = particles;
  }
  if (!def.sound.empty()) {
    pop->Sound = AddSound(scene, {.parent = &go->transform(), .file = def.sound});
  }
  return pop;
}

}  // namespace content
