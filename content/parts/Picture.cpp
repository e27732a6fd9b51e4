/*
 * Makes one object with a sprite renderer from a definition and returns the renderer, so a caller
 * can keep it or fill it later.
 */
#include "content/parts/Picture.h"

#include "content/Assets.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace content {

engine::SpriteRenderer* AddPicture(engine::Scene& scene, const PictureDef& def) {
  engine::GameObject* go = scene.CreateObject(def.name, def.parent);
  go->transform().SetLocalPosition(def.position);
  // Without a layer in the definition the object keeps the one it was created with.
  if (def.layer) go->SetLayer(common::LayerIndex(*def.layer));
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  if (def.sprite) {
    sprite->SetSprite(def.sprite);
  } else if (!def.file.empty()) {
    sprite->SetSprite(LoadSprite(scene, def.file));
  }
  sprite->SetSize(def.size);
  sprite->SetSortingOrder(def.order);
  sprite->SetColor(def.color);
  return sprite;
}

}  // namespace content
