/*
 * Puts a line component on an existing object and its sprite on a new child.
 */
#include "content/parts/Line.h"

#include "common/components/COMP_Line.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/SpriteRenderer.h"

namespace content {

common::COMP_Line* AddLine(engine::Scene& scene, engine::GameObject& owner, const std::shared_ptr<engine::Sprite>& sprite) {
  auto* line = owner.AddComponent<common::COMP_Line>();
  // As a child, the sprite follows the owner's transform: an owner scaled to 3 by 0.12 draws a bar
  // of that size.
  auto* renderer = scene.CreateObject("LineSprite", &owner.transform())->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite);
  renderer->SetSize(engine::Vec2(1.0f, 1.0f));
  line->SpriteRenderer = renderer;
  return line;
}

}  // namespace content
