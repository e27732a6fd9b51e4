/*
 * Builds a wall as a single object that AddLine turns into a line, with one sprite shared by every
 * wall of the template.
 */
#include "content/prefabs/BarrierLine.h"

#include <memory>

#include "content/Assets.h"
#include "content/parts/Line.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace content {

engine::Prefab BarrierLinePrefab() {
  // Filled by the first build; a null result would be asked for again by the next.
  auto sprite = std::make_shared<std::shared_ptr<engine::Sprite>>();
  return engine::Prefab{"BarrierLine", [sprite](engine::Scene& scene, engine::Transform* parent) {
                          if (!*sprite) *sprite = LoadSprite(scene, "barrier_wall.svg");
                          engine::GameObject* root = scene.CreateObject("Line", parent);
                          AddLine(scene, *root, *sprite);
                          return root;
                        }};
}

}  // namespace content
